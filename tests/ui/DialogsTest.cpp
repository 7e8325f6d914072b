#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"
#include "theme/Theme.h"
#include "viewmodels/BlockConfirmDialogViewModel.h"
#include "viewmodels/ConfessionDialogViewModel.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/SupportPromptViewModel.h"
#include "windows/DialogWindows.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qv::test {
namespace {

// Warnings and errors raised while a dialog test runs; each test expects none.
QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}

void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    fprintf(stderr, "%s\n", qPrintable(message));
    // The offscreen platform cannot raise windows or pass size hints on; that is no fault of a view.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(QLatin1String("QStandardPaths:"))
        && !message.startsWith(QLatin1String("This plugin does not support "))) {
        Warnings().append(message);
    }
}

// Notes each size a window is given that lies outside its size limits of that moment, as a window
// manager would refuse it.
class ResizeWatch final : public QObject {
public:
    explicit ResizeWatch(QWindow& window)
        : m_window(window)
    {
        window.installEventFilter(this);
    }
    ~ResizeWatch() override { m_window.removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Resize) {
            const int height = static_cast<QResizeEvent*>(event)->size().height();
            if (height < m_window.minimumHeight() || height > m_window.maximumHeight()) {
                Outside << QStringLiteral("%1 outside %2..%3")
                               .arg(height)
                               .arg(m_window.minimumHeight())
                               .arg(m_window.maximumHeight());
            }
        }
        return false;
    }

    QStringList Outside;

private:
    QWindow& m_window;
};

// The dialogs as the program builds them, offscreen, on the run's QML engine.
class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "ui_tests";
        static char* argv[] = { name, nullptr };
        if (QCoreApplication::instance() == nullptr) {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            new QGuiApplication(argc, argv); // lives for the whole test program
        }
    }

    void SetUp() override
    {
        Warnings().clear();
        m_previous = qInstallMessageHandler(CollectWarning);
        QmlModule::Prepare(m_engine);
    }

    void TearDown() override
    {
        m_windows.clear();
        Theme::instance()->setRequestedVariant(Theme::Default);
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
    }

    // The dialog's window on the view model (which it then owns), shown and exposed.
    QQuickWindow* Show(const char* view, QObject* viewModel)
    {
        std::unique_ptr<QQuickWindow> window = DialogWindows::Create(m_engine, view, viewModel);
        viewModel->setParent(window.get());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        m_windows.push_back(std::move(window));
        return m_windows.back().get();
    }

    template <typename T = QQuickItem> static T* Part(QQuickWindow* window, const char* name)
    {
        T* part = window->findChild<T*>(QString::fromLatin1(name));
        if (part == nullptr) {
            part = window->contentItem()->findChild<T*>(QString::fromLatin1(name));
        }
        EXPECT_NE(part, nullptr) << name;
        return part;
    }

    static QString Text(QQuickWindow* window, const char* name)
    {
        return Part<QObject>(window, name)->property("text").toString();
    }

    static void Picture(QQuickWindow* window, const QString& file)
    {
        QCoreApplication::processEvents();
        const QImage picture = window->grabWindow();
        ASSERT_FALSE(picture.isNull()) << file.toStdString();
        const QString path = QDir(QStringLiteral(QV_GALLERY_DIR)).filePath(file);
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }

    QQmlEngine m_engine;
    std::vector<std::unique_ptr<QQuickWindow>> m_windows;
    qint64 m_elapsedMs = 0;

private:
    QtMessageHandler m_previous = nullptr;
};

TEST_F(DialogsTest, TheConfessionWaitsThenAsksForTheTypedSentence)
{
    auto* vm = new ConfessionDialogViewModel(QStringLiteral("Quit Quintavel?"),
        QStringLiteral("Your rules and limits stop working until you open it again."),
        QStringLiteral("I am choosing to spend my time differently today."), 60, [this] { return m_elapsedMs; });
    QQuickWindow* window = Show("ConfessionDialog", vm);
    EXPECT_EQ(window->title(), QStringLiteral("Are you sure?"));
    EXPECT_EQ(window->width(), 560);
    EXPECT_EQ(Text(window, "Heading"), QStringLiteral("Quit Quintavel?"));
    EXPECT_TRUE(Part(window, "Waiting")->isVisible());
    EXPECT_FALSE(Part(window, "Prompt")->isVisible()) << "the box is hidden during the wait";
    EXPECT_FALSE(Part(window, "ContinueButton")->isEnabled());
    EXPECT_TRUE(Text(window, "Countdown").contains(QStringLiteral("60"))) << Text(window, "Countdown").toStdString();

    m_elapsedMs = 60'000;
    auto* box = Part(window, "Box");
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasActiveFocus(); }, 2000))
        << "the box takes the focus after the wait";
    EXPECT_FALSE(Part(window, "Waiting")->isVisible());
    EXPECT_TRUE(Part(window, "Prompt")->isVisible());
    for (const char ch : std::string("i am choosing to spend my time differently today")) {
        QTest::keyClick(window, ch);
    }
    EXPECT_TRUE(Part(window, "ContinueButton")->isEnabled());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(vm->Result(), true);
}

TEST_F(DialogsTest, TheBlockConfirmationPutsTheFocusOnCancelAndEscapeAnswersNo)
{
    auto* vm = new BlockConfirmDialogViewModel(30);
    QQuickWindow* window = Show("BlockConfirmDialog", vm);
    EXPECT_EQ(window->title(), QStringLiteral("Block everything now?"));
    EXPECT_EQ(Text(window, "Heading"), QStringLiteral("Block everything now?"));
    EXPECT_TRUE(Text(window, "Body").contains(QStringLiteral("30")));
    EXPECT_EQ(Text(window, "ConfirmButton"), QStringLiteral("Block 30 min"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Part(window, "CancelButton")->hasActiveFocus(); }, 2000));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(vm->Result(), false);
}

TEST_F(DialogsTest, ClosingADialogGivesItsNoAnswer)
{
    auto* confirm = new BlockConfirmDialogViewModel(
        QStringLiteral("Use today's pause?"), QStringLiteral("Every rule stops."), QStringLiteral("Pause"));
    QQuickWindow* confirmWindow = Show("BlockConfirmDialog", confirm);
    EXPECT_EQ(confirmWindow->title(), QStringLiteral("Use today's pause?"));
    EXPECT_EQ(Text(confirmWindow, "ConfirmButton"), QStringLiteral("Pause"));
    confirmWindow->close();
    EXPECT_EQ(confirm->Result(), false);

    auto* support = new SupportPromptViewModel;
    QQuickWindow* supportWindow = Show("SupportPromptWindow", support);
    EXPECT_EQ(supportWindow->title(), QStringLiteral("Support Quintavel"));
    supportWindow->close();
    EXPECT_EQ(support->Result(), SupportPromptAnswer::RemindLater);

    auto* nope = new SupportPromptViewModel;
    QQuickWindow* nopeWindow = Show("SupportPromptWindow", nope);
    QMetaObject::invokeMethod(Part<QObject>(nopeWindow, "NopeButton"), "clicked");
    nopeWindow->close();
    EXPECT_EQ(nope->Result(), SupportPromptAnswer::Nope);
}

TEST_F(DialogsTest, TheLabelOfAButtonStretchedAcrossTheDialogIsCentred)
{
    QQuickWindow* window = Show("SupportPromptWindow", new SupportPromptViewModel);
    auto* donate = Part(window, "DonateButton");
    ASSERT_NE(donate, nullptr);
    QQuickItem* label = nullptr;
    for (QQuickItem* item : donate->findChildren<QQuickItem*>()) {
        if (item->property("text").toString() == QStringLiteral("Donate") && item->isVisible()) {
            label = item;
        }
    }
    ASSERT_NE(label, nullptr);
    ASSERT_GT(donate->width(), label->width() + 100) << "the button spans the dialog";
    const QPointF centre = label->mapToItem(donate, QPointF(label->width() / 2, label->height() / 2));
    EXPECT_NEAR(centre.x(), donate->width() / 2, 1.0);
    EXPECT_NEAR(centre.y(), donate->height() / 2, 1.0);
}

TEST_F(DialogsTest, TheDialogServiceHandsTheAnswerOnAfterTheClickAndClosesTheDialog)
{
    QTemporaryDir folder;
    AppDatabase database(folder.filePath(QStringLiteral("data.db")));
    database.Initialize();
    DialogWindows dialogs(database,
        DialogWindows::Host {
            .Engine = [this]() -> QQmlEngine& { return m_engine; }, .Owner = [] { return nullptr; } });
    EXPECT_EQ(dialogs.LoosenDelaySec(), 60);
    database.SetSetting(SettingKeys::LoosenDelaySec, QStringLiteral("0"));
    EXPECT_EQ(dialogs.LoosenDelaySec(), 0);
    database.SetSetting(SettingKeys::LoosenDelaySec, QStringLiteral("soon"));
    EXPECT_EQ(dialogs.LoosenDelaySec(), 60);

    std::optional<bool> answer;
    dialogs.ConfirmBlock(15, [&answer](bool confirmed) { answer = confirmed; });
    QQuickWindow* shown = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->title() == QStringLiteral("Block everything now?")) {
            shown = qobject_cast<QQuickWindow*>(window);
        }
    }
    ASSERT_NE(shown, nullptr);
    QPointer<QQuickWindow> alive(shown);
    QMetaObject::invokeMethod(Part<QObject>(shown, "ConfirmButton"), "clicked");
    EXPECT_FALSE(answer.has_value()) << "handed on after the click has been handled";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value() && alive.isNull(); }, 2000));
    EXPECT_EQ(answer, true);
}

// The window manager holds a window within the size limits it last heard of: a dialog's window takes
// each new height only with its limits already admitting it, ends as tall as its content and is
// painted to its bottom edge, also when its content grows while it is shown.
TEST_F(DialogsTest, ADialogsWindowTakesItsContentsHeightWithinItsLimits)
{
    m_elapsedMs = 0;
    auto* confession = new ConfessionDialogViewModel(QStringLiteral("Quit Quintavel?"),
        QStringLiteral("Your rules and limits stop working until you open it again."),
        QStringLiteral("I am choosing to spend my time differently today."), 60, [this] { return m_elapsedMs; });
    const struct {
        const char* view;
        QObject* viewModel;
    } dialogs[] = {
        { "BlockConfirmDialog", new BlockConfirmDialogViewModel(30) },
        { "BlockConfirmDialog",
            new BlockConfirmDialogViewModel(QStringLiteral("Lock your settings?"),
                QStringLiteral("From now on, settings can only get stricter. Undo a change within 2 minutes, or "
                               "unlock later by typing a sentence."),
                QStringLiteral("Lock settings")) },
        { "ConfessionDialog", confession },
        { "SupportPromptWindow", new SupportPromptViewModel },
    };
    for (const auto& d : dialogs) {
        std::unique_ptr<QQuickWindow> window = DialogWindows::Create(m_engine, d.view, d.viewModel);
        d.viewModel->setParent(window.get());
        // A resize is the platform's answer to a size asked for: the limits must already admit it.
        ResizeWatch refused(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (d.viewModel == confession) {
            m_elapsedMs = 60'000; // the wait ends: the sentence and its box come in
            ASSERT_TRUE(QTest::qWaitFor([&] { return Part(window.get(), "Prompt")->isVisible(); }, 2000));
        }
        auto* content = window->contentItem()->childItems().constLast();
        ASSERT_NE(content, nullptr);
        QImage picture;
        // Laid out, fitted and drawn at the fitted size.
        const bool settled = QTest::qWaitFor(
            [&] {
                picture = window->grabWindow();
                return picture.height() == window->height()
                    && window->height() == qRound(content->implicitHeight()) + 56;
            },
            2000);
        EXPECT_TRUE(settled) << d.view;
        EXPECT_TRUE(refused.Outside.isEmpty())
            << d.view << ": " << refused.Outside.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(window->height(), qRound(content->implicitHeight()) + 56) << d.view;
        EXPECT_EQ(window->minimumHeight(), window->height()) << d.view;
        EXPECT_EQ(window->maximumHeight(), window->height()) << d.view;
        ASSERT_EQ(picture.height(), window->height()) << d.view;
        const QRgb background = window->color().rgb();
        for (int y = picture.height() - 20; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); x += 5) {
                ASSERT_EQ(picture.pixel(x, y), background) << d.view << " at " << x << "," << y;
            }
        }
        m_windows.push_back(std::move(window));
    }
}

TEST_F(DialogsTest, PicturesOfTheDialogsInBothThemes)
{
    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    for (const Variant v : { Variant { Theme::Dark, "dark" }, Variant { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(v.variant);
        m_elapsedMs = 0;
        auto* waiting = new ConfessionDialogViewModel(QStringLiteral("Quit Quintavel?"),
            QStringLiteral("Your rules and limits stop working until you open it again."),
            QStringLiteral("I am choosing to spend my time differently today."), 60, [this] { return m_elapsedMs; });
        m_elapsedMs = 18'000;
        waiting->tick();
        Picture(
            Show("ConfessionDialog", waiting), QStringLiteral("confession-waiting-%1.png").arg(QLatin1String(v.name)));

        auto* typing = new ConfessionDialogViewModel(QStringLiteral("Unlock settings?"),
            QStringLiteral(
                "Type the sentence shown to make changes. Settings stay unlocked until you lock them again."),
            QStringLiteral("I am choosing to spend my time differently today."), 0);
        typing->setTyped(QStringLiteral("I am choosing to spend"));
        Picture(
            Show("ConfessionDialog", typing), QStringLiteral("confession-typing-%1.png").arg(QLatin1String(v.name)));

        Picture(Show("BlockConfirmDialog", new BlockConfirmDialogViewModel(30)),
            QStringLiteral("block-confirm-%1.png").arg(QLatin1String(v.name)));
        Picture(Show("SupportPromptWindow", new SupportPromptViewModel),
            QStringLiteral("support-prompt-%1.png").arg(QLatin1String(v.name)));
        m_windows.clear();
    }
}

} // namespace
} // namespace qv::test
