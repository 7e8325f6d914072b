#include "app/prompts/PromptFixture.h"
#include "interaction/INotificationSound.h"
#include "interventions/PictureShelf.h"
#include "interventions/ScreenLayout.h"
#include "services/BlockScreenPictures.h"
#include "services/UiDispatcher.h"
#include "storage/SettingKeys.h"
#include "theme/Theme.h"
#include "viewmodels/FocusPanelViewModel.h"
#include "viewmodels/ToastViewModel.h"
#include "windows/GuardPromptWindow.h"
#include "windows/MirrorSet.h"
#include "windows/QmlModule.h"
#include "windows/ToastService.h"
#include "windows/ToastWindow.h"
#include "windows/WindowService.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace qv::testing {
namespace {

// Warnings, criticals and fatals raised while a test runs; the tests expect none.
QStringList& QtMessages()
{
    static QStringList messages;
    return messages;
}

void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The offscreen platform cannot raise windows; a real one can.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:"))
        || message == QLatin1String("This plugin does not support raise()")) {
        return;
    }
    QtMessages().append(message);
    fprintf(stderr, "%s\n", qPrintable(message));
}

// One picture of the given size, every time.
class SizedPictures final : public IBlockScreenPictures {
public:
    explicit SizedPictures(QSize size)
        : m_size(size)
    {
    }
    QImage LoadRandom(const std::optional<QString>&) override
    {
        QImage image(m_size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    PicturePreview LoadBuiltInPreview() override { return {}; }
    PicturePreview LoadFolderPreview(const QString&) override { return {}; }

private:
    QSize m_size;
};

class CountingSound final : public INotificationSound {
public:
    void Play() override { ++Plays; }
    int Plays = 0;
};

// The real prompt and toast windows offscreen, on the real pictures, over a fresh database.
class PromptWindowTest : public PromptFixture {
protected:
    void SetUp() override
    {
        PromptFixture::SetUp();
        QtMessages().clear();
        m_previous = qInstallMessageHandler(Collect);
        m_engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*m_engine);
        QObject::connect(m_engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                QtMessages().append(error.toString());
            }
        });
        m_dispatcher = std::make_unique<UiDispatcher>();
        m_windows = std::make_unique<WindowService>(
            [this]() -> QQmlEngine& { return *m_engine; }, *m_dispatcher, m_dialogs, [this] { ++Releases; });
    }

    void TearDown() override
    {
        m_windows.reset();
        if (ToastWindow* toast = ToastWindow::Current()) {
            delete toast;
        }
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        // Deleting a window defers the deletion of its textures in turn.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(20);
        }
        m_engine.reset();
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(QtMessages().isEmpty()) << QtMessages().join(QLatin1Char('\n')).toStdString();
        PromptFixture::TearDown();
    }

    std::shared_ptr<LimitPromptViewModel> Prompt(const GuardPromptSetup& setup, IBlockScreenPictures& pictures)
    {
        return std::make_shared<LimitPromptViewModel>(setup, Content(), pictures, Settings(), Bypass, Clock(),
            [this](PromptAnswer answer) { Answers.push_back(answer); });
    }

    static void Settle(int ms = 50) { QTest::qWait(ms); }

    // Saves the window's picture into the build folder.
    static void Save(QQuickWindow& window, const QString& name)
    {
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(QStringLiteral(QV_SCREENSHOT_DIR)).filePath(name)));
    }

    QQmlEngine& Engine() { return *m_engine; }
    WindowService& Windows() { return *m_windows; }
    UiDispatcher& Dispatcher() { return *m_dispatcher; }
    IWindowService& Dialogs() { return m_dialogs; }
    BlockScreenPictures RealPictures;
    int Releases = 0; // memory releases asked for by the window service

private:
    class NoDialogs final : public IWindowService {
    public:
        bool ShowPrompt(std::shared_ptr<IGuardPrompt>) override { return false; }
        void ConfirmLoosen(const QString&, const QString&, std::function<void(bool)> done) override { done(false); }
        void ConfirmBlock(int, std::function<void(bool)> done) override { done(false); }
        void Confirm(const QString&, const QString&, const QString&, std::function<void(bool)> done) override
        {
            done(false);
        }
        void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override
        {
            done(SupportPromptAnswer::RemindLater);
        }
    };

    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<UiDispatcher> m_dispatcher;
    NoDialogs m_dialogs;
    std::unique_ptr<WindowService> m_windows;
};

TEST_F(PromptWindowTest, BlockScreenShowsPictureCountdownQuoteTodosAndGoals)
{
    Content().SaveTodos({ TodoItem { QStringLiteral("Go for a 20 min walk"), false },
        TodoItem { QStringLiteral("Call Sam back"), true } });
    Content().SaveReminders({ QStringLiteral("Sleep before midnight"), QStringLiteral("Read 30 pages a day") });
    Bypass.Left = 1;
    GuardPromptSetup setup = Setup(272, false, false, true, SnoozeOffer { true, 5, 2 });
    setup.Reason = QStringLiteral("Games: time is up for today");
    auto prompt = Prompt(setup, RealPictures);

    ASSERT_TRUE(Windows().ShowPrompt(prompt));
    GuardPromptWindow* window = Windows().PromptWindow(setup.GroupId);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt->focus()->hasPicture(); }, 10000)) << "the picture loads";
    Settle(300);

    EXPECT_EQ(window->title(), QStringLiteral("Time check"));
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->IsTicking());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->geometry(), screen) << "a prompt for window 0 covers the primary screen";
    EXPECT_DOUBLE_EQ(
        window->ContentScale(), ScreenLayout::ContentScale(ScreenLayout::Describe(*QGuiApplication::primaryScreen())));
    QQuickItem* dismiss = window->Part(QStringLiteral("DismissButton"));
    ASSERT_NE(dismiss, nullptr);
    EXPECT_TRUE(dismiss->isVisible());
    EXPECT_FALSE(dismiss->isEnabled()) << "the wait runs";
    EXPECT_TRUE(window->Part(QStringLiteral("PictureFrame"))->isVisible());
    EXPECT_TRUE(window->Part(QStringLiteral("Quote"))->isVisible());
    EXPECT_TRUE(window->Part(QStringLiteral("Countdown"))->isVisible());
    EXPECT_TRUE(window->Part(QStringLiteral("SnoozeButton"))->isVisible());
    EXPECT_TRUE(window->Part(QStringLiteral("EmergencyHint"))->isVisible());

    // A bigger window shows the whole design size.
    window->resize(1920, 1080);
    window->SetContentScale(1.0);
    Settle(300);
    Save(*window, QStringLiteral("block-screen.png"));
}

TEST_F(PromptWindowTest, WarningThatClosesItselfShowsItsSentenceBoxAndEndBlock)
{
    BlockScreenConfig config;
    config.ShowImage = false;
    Settings().SetBlockScreen(config);
    GuardPromptSetup setup = Setup(300, true, true, false);
    setup.Reason = QStringLiteral("Time for a break");
    setup.ReasonDetail = QStringLiteral("You have been at the screen for 1 h 30 min without a pause");
    auto prompt = Prompt(setup, Pictures);
    ASSERT_TRUE(Windows().ShowPrompt(prompt));
    GuardPromptWindow* window = Windows().PromptWindow(setup.GroupId);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->resize(1920, 1080);
    window->SetContentScale(1.0);
    Settle(400);
    EXPECT_FALSE(window->Part(QStringLiteral("DismissButton"))->isVisible());
    EXPECT_TRUE(window->Part(QStringLiteral("EndBlockButton"))->isVisible());
    EXPECT_TRUE(window->Part(QStringLiteral("Sentence"))->isVisible());
    Save(*window, QStringLiteral("warning.png"));
}

TEST_F(PromptWindowTest, APromptIsBuiltFromTheViewPreparedAheadWhetherItsPreparationHasFinishedOrNot)
{
    for (const bool finished : { false, true }) {
        SCOPED_TRACE(finished ? "prepared" : "still being prepared");
        auto engine = std::make_unique<QQmlEngine>();
        QmlModule::Prepare(*engine);
        GuardPromptWindow::PrepareViewComponent(*engine);
        if (finished) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return GuardPromptWindow::ViewComponent(*engine).isReady(); }, 10'000));
        }
        QQmlComponent& view = GuardPromptWindow::ViewComponent(*engine);
        EXPECT_TRUE(view.isReady()) << view.errorString().toStdString();
        // Kept: asked again, or prepared again, it is the same one.
        GuardPromptWindow::PrepareViewComponent(*engine);
        EXPECT_EQ(&GuardPromptWindow::ViewComponent(*engine), &view);

        WindowService windows([&]() -> QQmlEngine& { return *engine; }, Dispatcher(), Dialogs(), [] {});
        const GuardPromptSetup setup = Setup(300, false, false, false);
        auto prompt = Prompt(setup, Pictures);
        ASSERT_TRUE(windows.ShowPrompt(prompt));
        GuardPromptWindow* window = windows.PromptWindow(setup.GroupId);
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window->Part(QStringLiteral("DismissButton")), nullptr);
        prompt->RequestClose();
        EXPECT_TRUE(QTest::qWaitFor([&] { return windows.PromptWindow(setup.GroupId) == nullptr; }, 5'000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PromptWindowTest, APromptAndItsMirrorsAreDrawnInTheDarkColoursWhateverTheProgramsTheme)
{
    const QColor text = Theme::instance()->lookup(QStringLiteral("Text"), Theme::Dark);
    const QColor softFill = Theme::instance()->lookup(QStringLiteral("Surface2"), Theme::Dark);
    for (const Theme::Variant variant : { Theme::Light, Theme::Dark }) {
        SCOPED_TRACE(variant == Theme::Light ? "light program" : "dark program");
        Theme::instance()->setRequestedVariant(variant);
        auto prompt = Prompt(Setup(300, false, false, false, SnoozeOffer { true, 5, 2 }), Pictures);
        ASSERT_TRUE(Windows().ShowPrompt(prompt));
        GuardPromptWindow* window = Windows().PromptWindow(-1005);
        ASSERT_NE(window, nullptr);
        std::unique_ptr<GuardPromptWindow> mirror = GuardPromptWindow::CreateMirror(Engine(), prompt);
        for (GuardPromptWindow* shown : { window, mirror.get() }) {
            SCOPED_TRACE(shown->IsMirror() ? "mirror" : "prompt");
            EXPECT_EQ(shown->Part(QStringLiteral("Reason"))->property("color").value<QColor>(), text);
            QQuickItem* snooze = shown->Part(QStringLiteral("SnoozeButton"));
            ASSERT_NE(snooze, nullptr);
            EXPECT_EQ(snooze->property("background").value<QQuickItem*>()->property("color").value<QColor>(), softFill);
        }
        mirror->CloseByProgram();
        mirror.reset();
        prompt->RequestClose();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().PromptWindow(-1005) == nullptr; }, 2000));
    }
    Theme::instance()->setRequestedVariant(Theme::Default);
}

TEST_F(PromptWindowTest, WindowsMadeAheadWaitHiddenOnEveryMonitorAndTheNextPromptTakesThem)
{
    int releases = 0;
    WindowService windows(
        [this]() -> QQmlEngine& { return Engine(); }, Dispatcher(), Dialogs(), [&] { ++releases; }, 1000);
    const QList<QScreen*> screens = QGuiApplication::screens();
    auto prepared = [&] { return windows.PreparedWindows(); };

    // Made once the view is compiled, one a monitor, each over its monitor, hidden and empty; asked
    // again, the same ones stay. Asked again meanwhile too, as the program does while a limit is near:
    // under load the first compiling may outlast the keeping time.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            windows.PreparePrompts();
            return prepared().size() == screens.size();
        },
        10'000));
    const QList<GuardPromptWindow*> made = prepared();
    for (qsizetype i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->geometry(), screens[i]->geometry());
        EXPECT_FALSE(made[i]->isVisible());
        EXPECT_FALSE(made[i]->HasPrompt());
        EXPECT_FALSE(made[i]->IsTicking());
    }
    windows.PreparePrompts();
    EXPECT_EQ(prepared(), made);

    // The prompt takes the window of its monitor and fills it; none is made while it is up.
    GuardPromptSetup setup = Setup(0, false, false, false, SnoozeOffer { true, 5, 2 });
    setup.Reason = QStringLiteral("Games: time is up for today");
    auto prompt = Prompt(setup, Pictures);
    ASSERT_TRUE(windows.ShowPrompt(prompt));
    GuardPromptWindow* window = windows.PromptWindow(setup.GroupId);
    EXPECT_TRUE(made.contains(window));
    EXPECT_TRUE(prepared().isEmpty());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->IsTicking());
    EXPECT_FALSE(window->IsMirror());
    EXPECT_EQ(window->Part(QStringLiteral("Reason"))->property("text").toString(), setup.Reason);
    EXPECT_TRUE(window->Part(QStringLiteral("SnoozeButton"))->isVisible());
    QCloseEvent userClose;
    QCoreApplication::sendEvent(window, &userClose);
    EXPECT_FALSE(userClose.isAccepted()) << "a user close is refused before the answer";
    windows.PreparePrompts();
    EXPECT_TRUE(prepared().isEmpty());
    prompt->Dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.PromptWindow(setup.GroupId) == nullptr; }, 2000));
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Dismissed });

    // Made again for the next prompt, and let go when no prompt came within the keeping time, with the
    // memory they used.
    QTest::qWait(100);
    windows.PreparePrompts();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prepared().size() == screens.size(); }, 10'000));
    releases = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return prepared().isEmpty(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return releases == 1; }, WindowService::kReleaseMemoryDelayMs + 2000));
}

TEST_F(PromptWindowTest, AViewFilledInAfterItsWindowWasMadeIsLaidOutInOneGoWhicheverComesFirstPromptOrPicture)
{
    // Every window is made empty and filled in when its prompt comes, made ahead or not; the picture
    // comes from its own thread before the prompt, with it, or after its first frame. Without a
    // countdown the reason and its detail alone size the status column: the detail, a rich text that
    // wraps, must start from its one-line width and not from the width of the empty text it had, or
    // the column widens a step at each pass (with these quotes, one pass too many).
    enum class Picture { BeforeThePrompt, WithThePrompt, AfterTheFirstFrame };
    const std::array<const char*, 3> pictureNames { "picture before the prompt", "picture with the prompt",
        "picture after the first frame" };
    struct Case {
        QString Quote;
        int StaySec;
        bool MadeAhead;
    };
    const QString oneLine = QStringLiteral("The world is bigger than this screen");
    const QString wrapping = QStringLiteral("Focus on what matters and let the rest wait for later today");
    const std::vector<Case> cases { { oneLine, 0, false }, { wrapping, 0, false }, { oneLine, 300, false },
        { oneLine, 0, true }, { wrapping, 300, true } };
    const QStringList parts { QStringLiteral("TopBar"), QStringLiteral("Status"), QStringLiteral("ReasonDetail"),
        QStringLiteral("Quote"), QStringLiteral("WaysOutColumn"), QStringLiteral("ListsColumn"),
        QStringLiteral("PictureFrame") };
    Content().SaveTodos({ TodoItem { QStringLiteral("Go for a 20 min walk"), false } });
    SizedPictures pictures(QSize(64, 40));
    auto loops = [] {
        return std::count_if(QtMessages().cbegin(), QtMessages().cend(), [](const QString& message) {
            return message.contains(QLatin1String("Polish loop")) || message.contains(QLatin1String("Binding loop"));
        });
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("quote \"%1\", stay %2 s, %3")
                         .arg(c.Quote)
                         .arg(c.StaySec)
                         .arg(c.MadeAhead ? "made ahead" : "made at the prompt")
                         .toStdString());
        Content().SaveQuotes({ c.Quote });
        std::map<QString, QRectF> first;
        for (const Picture picture :
            { Picture::BeforeThePrompt, Picture::WithThePrompt, Picture::AfterTheFirstFrame }) {
            SCOPED_TRACE(pictureNames.at(static_cast<std::size_t>(picture)));
            if (c.MadeAhead) {
                Windows().PreparePrompts();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !Windows().PreparedWindows().isEmpty(); }, 10'000));
            }
            auto prompt = std::make_shared<LimitPromptViewModel>(
                Setup(c.StaySec, false), Content(), pictures, Settings(), Bypass, Clock(), [](PromptAnswer) {},
                PromptFixture::Dispatcher);
            if (picture == Picture::BeforeThePrompt) {
                ASSERT_TRUE(PromptFixture::Dispatcher->RunPosted());
            }
            ASSERT_TRUE(Windows().ShowPrompt(prompt));
            GuardPromptWindow* window = Windows().PromptWindow(-1005);
            ASSERT_NE(window, nullptr);
            QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
            if (picture == Picture::WithThePrompt) {
                ASSERT_TRUE(PromptFixture::Dispatcher->RunPosted());
            }
            ASSERT_TRUE(drawn.wait(5000));
            if (picture == Picture::AfterTheFirstFrame) {
                ASSERT_TRUE(PromptFixture::Dispatcher->RunPosted());
            }
            for (int frame = 0; frame < 3; ++frame) {
                window->update();
                ASSERT_TRUE(drawn.wait(5000));
            }

            EXPECT_EQ(loops(), 0) << QtMessages().join(QLatin1Char('\n')).toStdString();
            QtMessages().clear();
            ASSERT_TRUE(window->Part(QStringLiteral("PictureFrame"))->isVisible());
            // Laid out the same whatever came first.
            for (const QString& part : parts) {
                QQuickItem* item = window->Part(part);
                ASSERT_NE(item, nullptr) << part.toStdString();
                const QRectF placed = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (picture == Picture::BeforeThePrompt) {
                    first[part] = placed;
                } else {
                    EXPECT_EQ(placed, first[part]) << part.toStdString();
                }
            }
            prompt->RequestClose();
            ASSERT_TRUE(QTest::qWaitFor([&] { return Windows().PromptWindow(-1005) == nullptr; }, 5000));
        }
    }
}

TEST_F(PromptWindowTest, UserCloseIsRefusedUntilAnsweredAndTheProgramsCloseGoesThrough)
{
    auto prompt = Prompt(Setup(0, false), Pictures);
    ASSERT_TRUE(Windows().ShowPrompt(prompt));
    GuardPromptWindow* window = Windows().PromptWindow(-1005);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QCloseEvent userClose;
    QCoreApplication::sendEvent(window, &userClose);
    EXPECT_FALSE(userClose.isAccepted());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Logs.text().contains(QStringLiteral("closed without an answer")));

    EXPECT_FALSE(Windows().ShowPrompt(Prompt(Setup(0, false), Pictures))) << "one window per prompt id";

    prompt->Dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().PromptWindow(-1005) == nullptr; }, 2000));
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Dismissed });
    EXPECT_FALSE(Logs.text().contains(QStringLiteral("closed without an answer")));

    auto cleared = Prompt(Setup(600, false), Pictures);
    ASSERT_TRUE(Windows().ShowPrompt(cleared));
    cleared->RequestClose();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Windows().PromptWindow(-1005) == nullptr; }, 2000));
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("LimitPromptViewModel for group -1005 closed without an answer")));
}

TEST_F(PromptWindowTest, AMirrorRefusesUserClosesUntilThePromptHasAnsweredAndGoesWithItsSet)
{
    auto prompt = Prompt(Setup(600, false), Pictures);
    const QList<MonitorInfo> monitors { MonitorInfo { MonitorId::Of(1, QRect(0, 0, 1280, 800)), QRect(0, 0, 1280, 800),
                                            1.0, true },
        MonitorInfo { MonitorId::Of(2, QRect(1280, 0, 1024, 768)), QRect(1280, 0, 1024, 768), 1.0, false } };
    QWindow promptWindow;
    promptWindow.setFlags(Qt::Window | Qt::FramelessWindowHint);
    auto mirrors = MirrorSet::Show(
        promptWindow, monitors[0],
        [this, prompt](
            const MonitorInfo&) { return std::unique_ptr<QWindow>(GuardPromptWindow::CreateMirror(Engine(), prompt)); },
        [monitors] { return monitors; });
    QPointer<QWindow> mirror = mirrors->MirrorOn(monitors[1].Id);
    ASSERT_FALSE(mirror.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mirror));

    // A user's close would uncover its monitor while the prompt is up.
    QCloseEvent userClose;
    QCoreApplication::sendEvent(mirror, &userClose);
    EXPECT_FALSE(userClose.isAccepted());
    EXPECT_TRUE(mirror->isVisible());

    // The prompt ends without an answer (cleared by the program): the set closes its mirror all the same.
    prompt->RequestClose();
    mirrors->Close();
    EXPECT_TRUE(mirror.isNull());
    EXPECT_TRUE(mirrors->Mirrors().isEmpty());
}

TEST_F(PromptWindowTest, TheShakeIsTakenOnTheCopyOnAnotherMonitor)
{
    Bypass.Enabled = true;
    Bypass.Left = 2;
    auto prompt = Prompt(Setup(600, false, false, true), Pictures);
    const QList<MonitorInfo> monitors { MonitorInfo { MonitorId::Of(1, QRect(0, 0, 1280, 800)), QRect(0, 0, 1280, 800),
                                            1.0, true },
        MonitorInfo { MonitorId::Of(2, QRect(1280, 0, 1024, 768)), QRect(1280, 0, 1024, 768), 1.0, false } };
    QWindow promptWindow;
    promptWindow.setFlags(Qt::Window | Qt::FramelessWindowHint);
    auto mirrors = MirrorSet::Show(
        promptWindow, monitors[0],
        [this, prompt](
            const MonitorInfo&) { return std::unique_ptr<QWindow>(GuardPromptWindow::CreateMirror(Engine(), prompt)); },
        [monitors] { return monitors; });
    QPointer<QWindow> mirror = mirrors->MirrorOn(monitors[1].Id);
    ASSERT_FALSE(mirror.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mirror));
    EXPECT_TRUE(prompt->emergencyHintVisible());

    // Four swings of 300 px over the copy on the second monitor, 100 ms apart.
    for (const int x : { 100, 400, 100, 400, 100, 400 }) {
        Clock().setTimestampMs(Clock().GetTimestampMs() + 100);
        const QPointF local(x, 300);
        QMouseEvent move(
            QEvent::MouseMove, local, local + QPointF(1280, 0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mirror, &move);
    }
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Deferred });
    EXPECT_EQ(Bypass.Spent, 1);
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("answered Deferred (mouse shake)")));
    mirrors->Close();
}

TEST_F(PromptWindowTest, MemoryIsGivenBackOnceAWhileAfterTheLastPromptClosedAndNotWhileOneIsOpen)
{
    auto first = Prompt(Setup(0, false), Pictures);
    ASSERT_TRUE(Windows().ShowPrompt(first));
    first->Dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Windows().PromptWindow(-1005) == nullptr; }, 2000));
    // Another prompt opens before the delay is over: nothing is released while it is up.
    auto second = Prompt(Setup(0, false), Pictures);
    ASSERT_TRUE(Windows().ShowPrompt(second));
    QTest::qWait(WindowService::kReleaseMemoryDelayMs + 500);
    EXPECT_EQ(Releases, 0);

    second->Dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Releases == 1; }, WindowService::kReleaseMemoryDelayMs + 2000));
    QTest::qWait(500);
    EXPECT_EQ(Releases, 1);
}

TEST_F(PromptWindowTest, FocusPanelIsReleasedAfterTheWindowClosed)
{
    auto prompt = Prompt(Setup(0, false), Pictures);
    ASSERT_TRUE(Windows().ShowPrompt(prompt));
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt->focus()->hasPicture(); }, 5000));
    prompt->Dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompt->focus()->IsDisposed(); }, 2000));
    EXPECT_TRUE(prompt->focus()->Picture().isNull());
}

TEST_F(PromptWindowTest, ClosingAPromptReleasesThePictureItDrew)
{
    auto prompt = Prompt(Setup(0, false), RealPictures);
    ASSERT_TRUE(Windows().ShowPrompt(prompt));
    QPointer<GuardPromptWindow> window = Windows().PromptWindow(-1005);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->focus()->hasPicture(); }, 10000));
    QQuickItem* image = window->Part(QStringLiteral("Picture"));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->isTextureProvider());
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->implicitWidth() > 0; }, 5000)) << "the picture is taken";
    QSignalSpy drawn(window.data(), &QQuickWindow::frameSwapped);
    window->update();
    ASSERT_TRUE(drawn.wait(2000));
    // The offscreen scene graph draws on this thread, where the image's texture may be read.
    QPointer<QSGTexture> texture = image->textureProvider()->texture();
    ASSERT_FALSE(texture.isNull()) << "the picture was drawn";

    prompt->Dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000)) << "the window is deleted";
    EXPECT_TRUE(texture.isNull()) << "the drawn picture goes with its window, not at some later frame";
    EXPECT_TRUE(QTest::qWaitFor([&] { return PictureShelf::Instance().Count() == 0; }, 2000));
}

// Plain windows on monitors that the test makes up.
TEST_F(PromptWindowTest, MirrorsFollowMonitorsThatComeGoAndChange)
{
    auto monitor = [](std::int64_t handle, QRect bounds, bool primary, double scaling = 1.0) {
        return MonitorInfo { MonitorId::Of(handle, bounds), bounds, scaling, primary };
    };
    QList<MonitorInfo> monitors { monitor(1, QRect(0, 0, 1280, 800), true),
        monitor(2, QRect(1280, 0, 1920, 1080), false), monitor(3, QRect(3200, 0, 1024, 768), false) };
    // Frameless, as prompts are, so that the platform adds no frame to their geometry.
    auto frameless = [] {
        auto window = std::make_unique<QWindow>();
        window->setFlags(Qt::Window | Qt::FramelessWindowHint);
        return window;
    };
    auto prompt = frameless();
    int made = 0;
    auto mirrors = MirrorSet::Show(
        *prompt, monitors[1],
        [&made, &frameless](const MonitorInfo&) {
            ++made;
            return frameless();
        },
        [&monitors] { return monitors; });

    EXPECT_EQ(mirrors->Mirrors().size(), 2);
    ASSERT_NE(mirrors->MirrorOn(monitors[0].Id), nullptr);
    EXPECT_EQ(mirrors->MirrorOn(monitors[0].Id)->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(mirrors->MirrorOn(monitors[2].Id)->geometry(), QRect(3200, 0, 1024, 768));

    // The prompt's own monitor goes: the prompt moves to the primary one, whose mirror closes.
    monitors.removeAt(1);
    mirrors->Sync();
    EXPECT_EQ(mirrors->Home().Id, monitors[0].Id);
    EXPECT_EQ(prompt->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_EQ(mirrors->MirrorOn(monitors[0].Id), nullptr);
    EXPECT_EQ(mirrors->Mirrors().size(), 1);

    // A monitor plugged in gets a mirror at the next sync; a rescaled one is re-filled, not remade.
    monitors.append(monitor(4, QRect(-1920, 0, 3840, 2160), false, 2.0));
    mirrors->Sync();
    ASSERT_NE(mirrors->MirrorOn(monitors[2].Id), nullptr);
    EXPECT_EQ(mirrors->MirrorOn(monitors[2].Id)->geometry(), QRect(-1920, 0, 1920, 1080));
    QWindow* kept = mirrors->MirrorOn(monitors[1].Id);
    monitors[1].Scaling = 1.25;
    mirrors->Sync();
    EXPECT_EQ(mirrors->MirrorOn(monitors[1].Id), kept);
    EXPECT_EQ(kept->geometry().size(), QSize(819, 614));
    EXPECT_EQ(made, 3);

    // No monitor at all: nothing changes.
    const QList<MonitorInfo> before = monitors;
    monitors.clear();
    mirrors->Sync();
    EXPECT_EQ(mirrors->Mirrors().size(), 2);
    monitors = before;

    mirrors->Close();
    EXPECT_TRUE(mirrors->Mirrors().isEmpty());
    mirrors->Sync();
    EXPECT_TRUE(mirrors->Mirrors().isEmpty()) << "nothing after Close";
}

TEST_F(PromptWindowTest, ContentIsScaledToTheMonitorBetweenItsBounds)
{
    const std::tuple<QSize, double, double> cases[] = {
        { { 3840, 2160 }, 2.0, 1.0 },
        { { 1366, 768 }, 1.0, 768.0 / 1080.0 },
        { { 1280, 720 }, 1.0, 2.0 / 3.0 },
        { { 1024, 768 }, 1.0, 0.6 },
        { { 1024, 600 }, 1.0, 0.6 },
        { { 2560, 1440 }, 1.0, 1.0 },
        { { 1920, 1080 }, 1.5, 2.0 / 3.0 },
    };
    for (const auto& [size, scaling, scale] : cases) {
        const MonitorInfo monitor { MonitorId::Of(0, QRect(QPoint(0, 0), size)), QRect(QPoint(0, 0), size), scaling,
            true };
        EXPECT_NEAR(ScreenLayout::ContentScale(monitor), scale, 1e-9) << size.width() << "x" << size.height();
    }
    const MonitorInfo a { MonitorId::Of(5, QRect(0, 0, 10, 10)), QRect(0, 0, 10, 10), 1.0, true };
    MonitorInfo b = a;
    b.Scaling = 1.00005;
    EXPECT_TRUE(ScreenLayout::SameGeometry(a, b));
    b.Scaling = 1.001;
    EXPECT_FALSE(ScreenLayout::SameGeometry(a, b));
    EXPECT_EQ(ScreenLayout::Target({}, a.Id), std::nullopt);
}

TEST_F(PromptWindowTest, ToastSitsAtTheBottomRightReplacesTheLastAndNeverTakesFocus)
{
    CountingSound sound;
    ToastService toasts([this]() -> QQmlEngine& { return Engine(); }, sound);
    toasts.Show(QStringLiteral("Games: 10 min left"), QStringLiteral("You used 50 min of 60 min today"),
        QStringLiteral("The block starts at 18:40."));
    ToastWindow* first = ToastWindow::Current();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    Settle(200);
    EXPECT_TRUE(first->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(first->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(first->width(), ToastWindow::kWidth);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(first->geometry().right() + 1, area.right() + 1 - ToastWindow::kEdgeGap);
    EXPECT_EQ(first->geometry().bottom() + 1, area.bottom() + 1 - ToastWindow::kEdgeGap);
    Save(*first, QStringLiteral("toast.png"));
    const int tall = first->height();

    QPointer<ToastWindow> replaced(first);
    toasts.Show(QStringLiteral("Take a break"), QString(), QString(), std::chrono::milliseconds(150));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(replaced.isNull()) << "the first toast is gone";
    ToastWindow* second = ToastWindow::Current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sound.Plays, 2);
    EXPECT_FALSE(second->ViewModel().hasDetail());
    EXPECT_LT(second->height(), tall) << "no detail or body: a shorter card";
    EXPECT_TRUE(QTest::qWaitFor([] { return ToastWindow::Current() == nullptr; }, 3000)) << "gone after its time";

    // Scaled 150 %: 16 units are 24 device pixels from the working area's edges.
    EXPECT_EQ(
        ToastWindow::PlaceFor(QRect(0, 0, 2880, 1620), 1.5, QSize(360, 100)), QPoint(2880 - 540 - 24, 1620 - 150 - 24));

    bool threw = false;
    std::thread([&] {
        try {
            ToastWindow::CloseCurrent();
        } catch (const std::logic_error&) {
            threw = true;
        }
    }).join();
    EXPECT_TRUE(threw) << "off the UI thread";
}

} // namespace
} // namespace qv::testing
