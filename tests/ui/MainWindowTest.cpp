#include "services/ILiveClock.h"
#include "services/Messenger.h"
#include "theme/Theme.h"
#include "ui/OffscreenMonitor.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/NavigationItems.h"
#include "viewmodels/NavigationPages.h"
#include "viewmodels/PageTemplates.h"
#include "windows/MainWindowView.h"
#include "windows/QmlModule.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {
namespace {

// Every warning, critical or fatal message raised while a test runs; the tests expect none.
QStringList& Messages()
{
    static QStringList messages;
    return messages;
}

QtMessageHandler& PreviousHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

void CollectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages go on to whoever collected them before (another test of this program, or Qt).
    if (QtMessageHandler previous = PreviousHandler()) {
        previous(type, context, message);
    } else {
        fprintf(stderr, "%s\n", qPrintable(message));
    }
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))) {
        return;
    }
    Messages().append(message);
}

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        new QGuiApplication(argc, argv); // lives for the whole test program
    }
    static const bool installed = [] {
        PreviousHandler() = qInstallMessageHandler(CollectMessage);
        return true;
    }();
    (void)installed;
}

// A page shown through the stand-in view; its object name is its title.
class UiPage : public ViewModelBase, public ILivePage {
    Q_OBJECT

public:
    explicit UiPage(const char* title) { setObjectName(QString::fromUtf8(title)); }
    void OnShown() override { ++shown; }
    void OnSecond() override { }
    int shown = 0;
};

class UiLiveClock : public ILiveClock {
    Q_OBJECT

public:
    void Start() override { running = true; }
    void Stop() override { running = false; }
    bool running = false;
};

class MainWindowTest : public ::testing::Test {
protected:
    using Page = NavigationPages::Page;

    MainWindowTest()
    {
        Messages().clear();
        QmlModule::Prepare(engine);
        QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                Messages().append(error.toString());
        });
        PageTemplates::Of(engine)->Register(
            QStringLiteral("qv::test::UiPage"), QUrl(QStringLiteral("qrc:/uitest/MainWindowFixturePage.qml")));
        const std::array<Page, NavigationPages::kPageCount> order = { Page::Home, Page::Recipes, Page::ComputerUsage,
            Page::Rules, Page::History, Page::ContinuousUse, Page::Exclusions, Page::Reminders, Page::Alarms,
            Page::ManualBlock, Page::BlockScreen, Page::Settings };
        for (std::size_t i = 0; i < order.size(); ++i) {
            allPages.Add(order[i], &pages[i]);
        }
    }

    ~MainWindowTest() override
    {
        window.reset();
        model.reset();
        Theme::instance()->setRequestedVariant(Theme::Default);
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    }

    // Makes the view model over the pages and shows a main window on it.
    QQuickWindow* show(const NavigationPages& with)
    {
        window.reset();
        model = std::make_unique<MainWindowViewModel>(
            with, MainWindowViewModel::Services { {}, [this] { return pausedUntil; }, {} }, clock, messenger);
        return reopen();
    }
    QQuickWindow* show() { return show(allPages); }

    // A new window on the same view model, as after the window was closed.
    QQuickWindow* reopen()
    {
        window.reset();
        window = MainWindowView::Create(engine, *model);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window.get();
    }

    template <typename T = QQuickItem> T* find(const char* name, QObject* within = nullptr)
    {
        QObject* root = within ? within : window.get();
        return root->findChild<T*>(QString::fromLatin1(name));
    }

    UiPage& page(Page which) { return pages[static_cast<std::size_t>(which)]; }

    // The view the page host shows now.
    QQuickItem* pageView() { return find("PageHost")->property("view").value<QQuickItem*>(); }

    // Clicks the centre of an item.
    void click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        ASSERT_NE(item, nullptr);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(window.get(), button, {}, centre);
    }

    // The navigation list's delegate in a row.
    QQuickItem* navRow(int row)
    {
        auto* nav = find("Nav");
        QQuickItem* found = nullptr;
        QMetaObject::invokeMethod(nav, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, row));
        return found;
    }

    // The application comes before everything else here.
    const bool applicationMade = (EnsureApplication(), true);
    QQmlEngine engine;
    std::array<UiPage, NavigationPages::kPageCount> pages { UiPage("Home"), UiPage("Quick setup"),
        UiPage("Computer usage"), UiPage("Apps and websites"), UiPage("History"), UiPage("Time limits"),
        UiPage("Exclusions"), UiPage("Block screen tools"), UiPage("Alarms"), UiPage("Manual block"),
        UiPage("Block screen"), UiPage("Settings") };
    NavigationPages allPages;
    UiLiveClock clock;
    Messenger messenger;
    std::optional<QDateTime> pausedUntil;
    std::unique_ptr<MainWindowViewModel> model;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(MainWindowTest, OpensOnTheCurrentPageWithItsItemSelected)
{
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Quintavel"));
    EXPECT_EQ(window->width(), 1120);
    EXPECT_EQ(window->height(), 780);
    auto* nav = find("Nav");
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->property("count").toInt(), 19);
    EXPECT_EQ(nav->property("currentIndex").toInt(), 0);
    ASSERT_NE(pageView(), nullptr);
    EXPECT_EQ(pageView()->property("viewModel").value<QObject*>(), &page(Page::Home));
    EXPECT_EQ(page(Page::Home).shown, 1) << "coming on screen shows the page";
    EXPECT_TRUE(clock.running);
    EXPECT_FALSE(find("backButton")->isEnabled());
    EXPECT_FALSE(find("forwardButton")->isEnabled());
    EXPECT_FALSE(find("endPauseButton")->isVisible());
    EXPECT_DOUBLE_EQ(find("appMark")->width(), 28);
    EXPECT_TRUE(find("appMark")->property("valid").toBool()) << "the program's icon is shown";
}

TEST_F(MainWindowTest, TheListTheButtonsTheKeysAndTheMouseMoveThroughTheHistory)
{
    ASSERT_NE(show(), nullptr);
    auto* nav = find("Nav");
    const int alarms = model->navigationItems()->indexOfKey(QStringLiteral("alarms"));
    click(navRow(alarms));
    EXPECT_EQ(model->current(), &page(Page::Alarms));
    EXPECT_EQ(nav->property("currentIndex").toInt(), alarms);
    EXPECT_TRUE(find("backButton")->isEnabled());

    // A click on the item already selected changes nothing.
    click(navRow(alarms));
    EXPECT_EQ(model->BackHistory().size(), 1u);

    click(find("backButton"));
    EXPECT_EQ(model->current(), &page(Page::Home));
    EXPECT_EQ(nav->property("currentIndex").toInt(), 0);
    EXPECT_TRUE(find("forwardButton")->isEnabled());

    QTest::keyClick(window.get(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(model->current(), &page(Page::Alarms));
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(model->current(), &page(Page::Home));

    // The mouse's forward and back buttons.
    QTest::mousePress(window.get(), Qt::ForwardButton, {}, QPoint(600, 400));
    QTest::mouseRelease(window.get(), Qt::ForwardButton, {}, QPoint(600, 400));
    EXPECT_EQ(model->current(), &page(Page::Alarms));
    QTest::mousePress(window.get(), Qt::BackButton, {}, QPoint(600, 400));
    QTest::mouseRelease(window.get(), Qt::BackButton, {}, QPoint(600, 400));
    EXPECT_EQ(model->current(), &page(Page::Home));
    EXPECT_EQ(nav->property("currentIndex").toInt(), 0);

    // A page chosen elsewhere selects its item.
    messenger.Send(NavigateMessage { QStringLiteral("dailylimit") });
    EXPECT_EQ(
        nav->property("currentIndex").toInt(), model->navigationItems()->indexOfKey(QStringLiteral("continuous")));
    EXPECT_EQ(model->BackHistory().size(), 1u);
}

TEST_F(MainWindowTest, EveryVisitBuildsANewViewAndBackBringsTheScrollBack)
{
    ASSERT_NE(show(), nullptr);
    // Each step lets the event loop run, as between the user's clicks, so that a new view has taken
    // up its position before it is scrolled.
    auto go = [&](const char* key) {
        model->Navigate(QString::fromLatin1(key));
        QCoreApplication::processEvents();
    };
    auto scrollTo = [&](double y) { find("PART_Scroller", pageView())->setProperty("contentY", y); };
    auto scrolled = [&] { return find("PART_Scroller", pageView())->property("contentY").toDouble(); };

    go("history");
    QQuickItem* historyView = pageView();
    ASSERT_NE(historyView, nullptr);
    auto* scroller = find("PART_Scroller", historyView);
    ASSERT_NE(scroller, nullptr);
    ASSERT_GT(scroller->property("contentHeight").toDouble(), scroller->height() + 200);
    scrollTo(200);
    EXPECT_EQ(page(Page::History).scrollOffset(), 200);

    go("alarms");
    EXPECT_NE(pageView(), historyView);
    EXPECT_EQ(pageView()->property("viewModel").value<QObject*>(), &page(Page::Alarms));
    EXPECT_EQ(page(Page::History).scrollOffset(), 200) << "the discarded view kept its place";
    EXPECT_DOUBLE_EQ(scrolled(), 0);
    page(Page::History).setScrollOffset(0); // as if scrolled elsewhere in between

    model->GoBack();
    QCoreApplication::processEvents();
    ASSERT_NE(pageView(), nullptr);
    EXPECT_EQ(pageView()->property("viewModel").value<QObject*>(), &page(Page::History));
    EXPECT_DOUBLE_EQ(scrolled(), 200);

    // Another tab of the page shown: the same view model, its view built anew at the recorded place.
    go("todos");
    scrollTo(120);
    go("goals");
    scrollTo(10);
    model->GoBack();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(scrolled(), 120);
    model->GoForward();
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(scrolled(), 10);
}

TEST_F(MainWindowTest, ASwitchOfThemeRebuildsThePageViewOnTheSameViewModel)
{
    Theme::instance()->setRequestedVariant(Theme::Dark);
    ASSERT_NE(show(), nullptr);
    model->Navigate(QStringLiteral("settings"));
    QQuickItem* before = pageView();
    Theme::instance()->setRequestedVariant(Theme::Light);
    ASSERT_NE(pageView(), nullptr);
    EXPECT_NE(pageView(), before);
    EXPECT_EQ(pageView()->property("viewModel").value<QObject*>(), &page(Page::Settings));
    EXPECT_EQ(model->current(), &page(Page::Settings));
}

TEST_F(MainWindowTest, KeysReachTheShortcutAndTheWindowReportsWhetherItIsOnScreen)
{
    struct Sink : QObject {
        std::vector<ManualBlockShortcutMessage> got;
    } sink;
    messenger.Register<ManualBlockShortcutMessage>(
        &sink, [](Sink* s, const ManualBlockShortcutMessage& m) { s->got.push_back(m); });
    ASSERT_NE(show(), nullptr);
    QTest::keyPress(window.get(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(window.get(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyRelease(window.get(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyRelease(window.get(), Qt::Key_Control, {});
    ASSERT_EQ(sink.got.size(), 1u);
    EXPECT_EQ(sink.got[0], (ManualBlockShortcutMessage { Qt::Key_B, Qt::ControlModifier }));

    EXPECT_TRUE(model->isOnScreen());
    window->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->isOnScreen());
    EXPECT_FALSE(clock.running);
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->isOnScreen());
    EXPECT_EQ(page(Page::Home).shown, 2);

    // Closed, then a message moves the page; the next window opens on it.
    window->close();
    EXPECT_FALSE(model->isOnScreen());
    messenger.Send(NavigateMessage { QStringLiteral("exclusions") });
    EXPECT_EQ(page(Page::Exclusions).shown, 0);
    ASSERT_NE(reopen(), nullptr);
    EXPECT_EQ(find("Nav")->property("currentIndex").toInt(),
        model->navigationItems()->indexOfKey(QStringLiteral("exclusions")));
    EXPECT_EQ(page(Page::Exclusions).shown, 1);
}

TEST_F(MainWindowTest, EndPauseShowsWhileTheRulesArePaused)
{
    ASSERT_NE(show(), nullptr);
    auto* endPause = find("endPauseButton");
    EXPECT_FALSE(endPause->isVisible());
    pausedUntil = QDateTime::currentDateTimeUtc().addSecs(900);
    messenger.Send(StatsChangedMessage {});
    EXPECT_TRUE(endPause->isVisible());
    struct Case {
        const char* button;
        const char* tip;
    };
    for (const Case c : { Case { "backButton", "Back (Alt+Left)" }, Case { "forwardButton", "Forward (Alt+Right)" },
             Case { "endPauseButton", "All rules are paused" } }) {
        QString tip;
        for (QObject* child : find(c.button)->children()) {
            if (qstrcmp(child->metaObject()->className(), "QQuickToolTipAttached") == 0)
                tip = child->property("text").toString();
        }
        EXPECT_EQ(tip, QString::fromUtf8(c.tip)) << c.button;
    }
}

// A size stored on a larger monitor: the window opens shrunk to the monitor's free area and inside it.
TEST_F(MainWindowTest, AStoredSizeLargerThanTheMonitorIsShrunkIntoIt)
{
    model = std::make_unique<MainWindowViewModel>(
        allPages, MainWindowViewModel::Services { {}, [this] { return pausedUntil; }, {} }, clock, messenger);
    window = MainWindowView::Create(engine, *model);
    window->resize(1600, 1040);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect area = window->screen()->availableGeometry();
    ASSERT_LT(area.width(), 1600);
    EXPECT_TRUE(area.contains(window->frameGeometry())) << "inside " << area.width() << "x" << area.height();
    EXPECT_EQ(window->frameGeometry().width(), area.width()) << "as wide as there is room for";
    EXPECT_EQ(window->frameGeometry().height(), area.height());
    const QImage picture = window->grabWindow();
    EXPECT_EQ(picture.size(), window->size()) << "the content is laid out at the window's size";
}

// Where a window goes in a monitor's area, its frame included.
TEST(MainWindowFitTest, ShrinksToTheRoomTheMonitorLeavesAndMovesInsideOnlyWhenItReachesOut)
{
    const QRect left(0, 0, 1280, 770); // 1280x800 less a 30-pixel panel
    const QRect middle(1280, 0, 1920, 1080);
    const QMargins frame(1, 22, 1, 1);
    const struct {
        const char* what;
        QRect placed;
        QMargins frame;
        QRect area;
        QRect expected;
    } cases[] = {
        { "fits: kept", QRect(80, 40, 1120, 780 - 60), frame, left, QRect(80, 40, 1120, 720) },
        { "too large: shrunk and centred", QRect(80, 10, 1600, 1040), frame, left, QRect(1, 22, 1278, 747) },
        { "too wide only", QRect(80, 10, 1600, 600), frame, left, QRect(1, 95, 1278, 600) },
        { "reaching out: moved in", QRect(1000, 500, 800, 600), {}, left, QRect(240, 85, 800, 600) },
        { "on the second monitor", QRect(1400, 50, 2400, 1500), {}, middle, middle },
        { "placed on the other monitor's area", QRect(100, 100, 800, 600), {}, middle, QRect(1840, 240, 800, 600) },
        { "no frame known yet", QRect(0, 0, 1600, 1040), {}, left, left },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainWindowView::Fit(c.placed, c.frame, c.area), c.expected) << c.what;
    }
}

TEST_F(MainWindowTest, WithoutAnyPageTheWindowStillOpens)
{
    NavigationPages none;
    ASSERT_NE(show(none), nullptr);
    EXPECT_EQ(find("Nav")->property("count").toInt(), 0);
    EXPECT_EQ(pageView(), nullptr);
    messenger.Send(NavigateMessage { QStringLiteral("alarms") });
    EXPECT_EQ(pageView(), nullptr);
}

TEST_F(MainWindowTest, PicturesOfEveryPageInBothThemes)
{
    struct Variant {
        Theme::Variant variant;
        const char* name;
    };
    const QDir folder(QStringLiteral(QV_GALLERY_DIR));
    for (const Variant v : { Variant { Theme::Dark, "dark" }, Variant { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(v.variant);
        ASSERT_NE(show(), nullptr);
        pausedUntil.reset();
        NavigationItems* items = model->navigationItems();
        for (int row = 0; row < items->rowCount(); ++row) {
            const QString key = items->keyAt(row);
            if (key.isEmpty())
                continue;
            if (key == QLatin1String("home"))
                pausedUntil = QDateTime::currentDateTimeUtc().addSecs(900); // the home picture shows the pause
            model->Navigate(key);
            QCoreApplication::processEvents();
            const QImage picture = window->grabWindow();
            ASSERT_FALSE(picture.isNull()) << key.toStdString();
            const QString path
                = folder.filePath(QStringLiteral("mainwindow-%1-%2.png").arg(QLatin1String(v.name), key));
            EXPECT_TRUE(picture.save(path)) << path.toStdString();
            pausedUntil.reset();
        }
        NavigationPages none;
        ASSERT_NE(show(none), nullptr);
        const QString path = folder.filePath(QStringLiteral("mainwindow-%1-nopages.png").arg(QLatin1String(v.name)));
        EXPECT_TRUE(window->grabWindow().save(path)) << path.toStdString();
    }
}

} // namespace
} // namespace qv::test

#include "MainWindowTest.moc"
