#include "hosting/App.h"

#include "HostingFixture.h"
#include "guard/GuardEngine.h"
#include "hosting/ServiceContainer.h"
#include "hosting/ServiceContainerBuilt.h"
#include "services/IAppSettingsService.h"
#include "services/ISettingsLockService.h"
#include "services/LiveClock.h"
#include "services/Messenger.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/ToastViewModel.h"
#include "windows/ToastWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace qv;
using namespace qv::test;

namespace {

// The visible dialog window with that title, after letting the event loop show it; null when none.
QQuickWindow* OpenDialog(const QString& title)
{
    for (int round = 0; round < 50; ++round) {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->isVisible() && window->title() == title) {
                return qobject_cast<QQuickWindow*>(window);
            }
        }
        QCoreApplication::processEvents();
    }
    return nullptr;
}

class AppTest : public HostingFixture {
protected:
    void TearDown() override
    {
        m_app.reset();
        HostingFixture::TearDown();
    }

    App& Start(CommandLineOptions options = {})
    {
        m_app = std::make_unique<App>(options);
        m_app->Start();
        return *m_app;
    }

    void Stop() { m_app.reset(); }

    QString Setting(QLatin1String key) { return m_app->Services().Database->GetSetting(key); }
    QString AutostartEntry() const { return Path("config/autostart/Quintavel.desktop"); }

    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QAction* action : m_app->TrayMenu()->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }

    std::unique_ptr<App> m_app;
};

TEST_F(AppTest, TheFirstRunTurnsAutostartOnOnceAndShowsTheMainWindow)
{
    App& app = Start();
    EXPECT_TRUE(QFile::exists(AutostartEntry()));
    EXPECT_EQ(Setting(SettingKeys::AutostartDefaulted), QStringLiteral("1"));
    EXPECT_TRUE(app.Services().Services->SettingsPage->startWithWindows()) << "the settings page shows it on";
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_TRUE(app.MainWindow()->isVisible());
    EXPECT_EQ(app.MainWindow()->title(), QStringLiteral("Quintavel"));
    EXPECT_TRUE(LogEntries().contains(QStringLiteral("INFO started")));
    Stop();

    // The user turned autostart off: a later start leaves it off.
    ASSERT_TRUE(QFile::remove(AutostartEntry()));
    Start();
    EXPECT_FALSE(QFile::exists(AutostartEntry()));
}

TEST_F(AppTest, ClosingTheMainWindowDiscardsItKeepsTheProgramAndRestoresItsSizeNextTime)
{
    CommandLineOptions options;
    options.Minimized = true;
    App& app = Start(options);
    EXPECT_EQ(app.MainWindow(), nullptr);

    app.ShowMainWindow();
    QPointer<QQuickWindow> first = app.MainWindow();
    ASSERT_TRUE(first);
    first->resize(900, 650);
    first->close();
    EXPECT_EQ(app.MainWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the closed window is deleted";
    EXPECT_EQ(Setting(SettingKeys::WindowWidth), QStringLiteral("900"));
    EXPECT_EQ(Setting(SettingKeys::WindowHeight), QStringLiteral("650"));
    EXPECT_FALSE(app.IsQuitting());

    app.ShowMainWindow();
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_EQ(app.MainWindow()->size(), QSize(900, 650));
    app.ShowMainWindow(); // shown again: the same window
    EXPECT_EQ(app.MainWindow()->size(), QSize(900, 650));
}

// The window shown is the main window on the run's one view model: it follows the pause, runs the live
// clock while on screen, and a window made after closing comes back on the same view model.
TEST_F(AppTest, TheMainWindowShowsTheRunsViewModelAndLeavesItBehindWhenClosed)
{
    CommandLineOptions options;
    options.Minimized = true;
    App& app = Start(options);
    MainWindowViewModel& model = app.Services().MainWindow();
    auto* clock = dynamic_cast<LiveClock*>(&app.Services().LiveTicks());
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(model.currentKey(), QStringLiteral("home"));
    EXPECT_EQ(app.Services().Database->GetSetting(SettingKeys::LastPage), QStringLiteral("home"));
    EXPECT_FALSE(model.isOnScreen());
    EXPECT_FALSE(clock->IsRunning());

    app.ShowMainWindow();
    QPointer<QQuickWindow> first = app.MainWindow();
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.data()));
    EXPECT_EQ(first->property("viewModel").value<QObject*>(), &model);
    EXPECT_NE(first->findChild<QQuickItem*>(QStringLiteral("Nav")), nullptr);
    EXPECT_TRUE(model.isOnScreen());
    EXPECT_TRUE(clock->IsRunning());

    // The daily pause shows "End pause", which ends it in the engine.
    auto* endPause = first->findChild<QQuickItem*>(QStringLiteral("endPauseButton"));
    ASSERT_NE(endPause, nullptr);
    EXPECT_FALSE(endPause->isVisible());
    app.Services().Engine().QuickDisable(5);
    app.Services().Messages().Send(StatsChangedMessage {});
    EXPECT_TRUE(model.isPaused());
    EXPECT_TRUE(endPause->isVisible());
    model.endPauseCommand()->execute();
    EXPECT_FALSE(app.Services().Engine().DisabledUntil().has_value());
    EXPECT_FALSE(endPause->isVisible());

    first->close();
    EXPECT_FALSE(model.isOnScreen());
    EXPECT_FALSE(clock->IsRunning()) << "no live updates while the window is closed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);

    app.ShowMainWindow();
    ASSERT_NE(app.MainWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainWindow()));
    EXPECT_EQ(app.MainWindow()->property("viewModel").value<QObject*>(), &model);
    EXPECT_TRUE(model.isOnScreen());
    EXPECT_TRUE(clock->IsRunning());
}

TEST_F(AppTest, AStoredSizeIsUsedOnlyWhenBothHalvesAreAboveZero)
{
    struct Case {
        const char* width;
        const char* height;
        QSize expected;
    };
    for (const Case& c : { Case { "0", "600", QSize(1120, 780) }, Case { "800", "x", QSize(1120, 780) },
             Case { "800", "600", QSize(800, 600) } }) {
        CommandLineOptions options;
        options.Minimized = true;
        App& app = Start(options);
        app.Services().Database->SetSetting(SettingKeys::WindowWidth, QString::fromLatin1(c.width));
        app.Services().Database->SetSetting(SettingKeys::WindowHeight, QString::fromLatin1(c.height));
        app.ShowMainWindow();
        EXPECT_EQ(app.MainWindow()->size(), c.expected) << c.width << "x" << c.height;
        Stop();
    }
}

TEST_F(AppTest, TheTrayMenuShowsTodayThePauseAndTheLockUntilTheSettingsAreLocked)
{
    CommandLineOptions options;
    options.Minimized = true;
    App& app = Start(options);
    EXPECT_EQ(MenuTexts(),
        (QStringList { QStringLiteral("Today: 0m"), QStringLiteral("-"), QStringLiteral("Manual block…"),
            QStringLiteral("Pause all for 15 min…"), QStringLiteral("Lock settings…"), QStringLiteral("-"),
            QStringLiteral("Open dashboard"), QStringLiteral("Quit…") }));
    EXPECT_FALSE(app.TrayMenu()->actions().at(0)->isEnabled());
    QAction* lock = app.TrayMenu()->actions().at(4);
    EXPECT_TRUE(lock->isVisible());

    app.Services().Database->SetSetting(SettingKeys::SettingsLocked, QStringLiteral("1"));
    app.Services().Messages().Send(SettingsLockChangedMessage {});
    EXPECT_FALSE(lock->isVisible());

    app.TrayMenu()->actions().at(6)->trigger(); // "Open dashboard"
    EXPECT_NE(app.MainWindow(), nullptr);
}

// The tray reads the pause length and the lock through the settings service and refreshes when the
// settings lock speaks.
TEST_F(AppTest, TheTrayFollowsTheSettingsServiceAndTheSettingsLock)
{
    CommandLineOptions options;
    options.Minimized = true;
    App& app = Start(options);
    QAction* pause = app.TrayMenu()->actions().at(3);
    QAction* lock = app.TrayMenu()->actions().at(4);

    app.Services().Settings().SetPauseLengthMinutes(45);
    app.Services().Settings().SetSettingsLocked(true);
    app.Services().Lock().Reset();
    EXPECT_EQ(pause->text(), QStringLiteral("Pause all for 30 min…"));
    EXPECT_FALSE(lock->isVisible());

    // Unlocking takes the confession dialog; closed without going through it, nothing changes.
    QFuture<bool> unlocked = app.Services().Lock().UnlockAsync();
    QQuickWindow* confession = OpenDialog(QStringLiteral("Are you sure?"));
    ASSERT_NE(confession, nullptr);
    EXPECT_FALSE(unlocked.isFinished()) << "the answer waits for the dialog";
    confession->close();
    for (int round = 0; round < 100 && !unlocked.isFinished(); ++round) {
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(unlocked.isFinished());
    EXPECT_FALSE(unlocked.result());
    EXPECT_TRUE(app.Services().Settings().SettingsLocked());
}

TEST_F(AppTest, TrayPauseHeaderAndStartupLineFollowTheirState)
{
    EXPECT_EQ(App::TrayPauseHeader(true, true, 15), QStringLiteral("Resume now"));
    EXPECT_EQ(App::TrayPauseHeader(false, false, 15), QStringLiteral("Pause used today"));
    EXPECT_EQ(App::TrayPauseHeader(false, true, 30), QStringLiteral("Pause all for 30 min…"));

    CommandLineOptions options;
    EXPECT_EQ(App::StartupLog(options), QStringLiteral("started"));
    options.Replay = QStringLiteral("/t/trace.jsonl");
    EXPECT_EQ(App::StartupLog(options), QStringLiteral("started (replaying /t/trace.jsonl)"));
    options.Simulate = true;
    EXPECT_EQ(App::StartupLog(options), QStringLiteral("started (simulation ×4)"));
    options.Speed = 0.5;
    EXPECT_EQ(App::StartupLog(options), QStringLiteral("started (simulation ×0.5)"));
}

TEST_F(AppTest, ADamagedDataFileIsReportedOnceAndTheProgramRunsOnAFreshOne)
{
    WriteFile(Path("roaming/Quintavel/data.db"), QByteArray(8192, 'x'));
    CommandLineOptions options;
    options.Minimized = true;
    App& app = Start(options);
    const QString kept = app.Services().Database->DamagedCopyPath();
    ASSERT_FALSE(kept.isNull());
    const QStringList infos = LogEntries().filter(QStringLiteral("INFO data file was damaged"));
    EXPECT_EQ(infos,
        QStringList { QStringLiteral("INFO data file was damaged; started fresh and kept the old file at ") + kept });

    ToastWindow* toast = ToastWindow::Current();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->ViewModel().title(), QStringLiteral("Your data file was damaged"));
    EXPECT_FALSE(toast->ViewModel().hasDetail());
    EXPECT_EQ(toast->ViewModel().body(),
        QStringLiteral("Quintavel started fresh with its starter rules and kept your old file as ")
            + QFileInfo(kept).fileName() + QLatin1Char('.'));
}

TEST_F(AppTest, QuittingWithProtectionActiveWaitsForTheConfession)
{
    CommandLineOptions options;
    options.Minimized = true;
    App& app = Start(options);
    app.Services().Database->Execute(QStringLiteral("UPDATE guard_group SET enabled = 1;"));
    app.Services().Engine().Load(true);
    app.QuitAsync();
    QQuickWindow* confession = OpenDialog(QStringLiteral("Are you sure?"));
    ASSERT_NE(confession, nullptr);
    EXPECT_EQ(confession->findChild<QObject*>(QStringLiteral("Heading"))->property("text").toString(),
        QStringLiteral("Quit Quintavel?"));
    EXPECT_TRUE(app.IsQuitting()) << "waiting for the confession";
    confession->close(); // not confirmed
    for (int round = 0; round < 100 && app.IsQuitting(); ++round) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(app.IsQuitting());
    EXPECT_FALSE(QCoreApplication::closingDown());
}

TEST_F(AppTest, InjectedFailuresAreLoggedAndTheProgramGoesOn)
{
    qputenv("QNTV_SMOKE", "1");
    CommandLineOptions options;
    options.Minimized = true;
    Start(options);
    qunsetenv("QNTV_SMOKE");
    QCoreApplication::sendPostedEvents();
    const QStringList errors = LogEntries().filter(QStringLiteral("ERROR "));
    EXPECT_TRUE(errors.contains(
        QStringLiteral("ERROR error on the UI thread, app kept running: std::logic_error: SMOKE posted job")))
        << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors.filter(QStringLiteral("ERROR foreground hook refused, watching by polling only")).size() == 1)
        << errors.join(u'\n').toStdString();
}

// A quit by signal asks nothing but says what it ended; the next start says so and puts the manual block
// back up from its stored end.
TEST_F(AppTest, AQuitBySignalDuringABlockIsLoggedAndTheNextStartShowsTheBlockAgain)
{
    CommandLineOptions options;
    options.Minimized = true;
    {
        App& app = Start(options);
        app.Services().Database->SetSetting(SettingKeys::SettingsLocked, QStringLiteral("1"));
        app.Services().Services->ManualBlock->Activate();
        ASSERT_TRUE(app.Services().Services->ManualBlock->IsShowing());
        app.ShutDownBySignal();
        EXPECT_FALSE(app.IsQuitting()) << "nothing asked";
        Stop();
    }
    const QStringList entries = LogEntries();
    EXPECT_EQ(entries.filter(QStringLiteral("INFO quit by signal during a block")).size(), 1)
        << entries.join(u'\n').toStdString();
    EXPECT_EQ(entries.filter(QStringLiteral("INFO quit by signal while the settings are locked")).size(), 1);
    EXPECT_TRUE(entries.filter(QStringLiteral("INFO the previous run ended during a block")).isEmpty());

    App& again = Start(options);
    EXPECT_TRUE(again.Services().Services->ManualBlock->IsShowing());
    EXPECT_EQ(LogEntries().filter(QStringLiteral("INFO the previous run ended during a block")).size(), 1);
    EXPECT_EQ(LogEntries()
                  .filter(QRegularExpression(
                      QStringLiteral("^INFO manual block shown again for the (2[5-9]\\d|300) s left$")))
                  .size(),
        1)
        << LogEntries().join(u'\n').toStdString();
    EXPECT_EQ(Setting(SettingKeys::EndedDuringBlock), QString());

    // Without a block, only the lock is told of; and a start after a clean run says nothing of a block.
    again.Services().Database->SetSetting(SettingKeys::ManualBlockEnd, QStringLiteral(""));
    Stop();
    App& third = Start(options);
    EXPECT_FALSE(third.Services().Services->ManualBlock->IsShowing());
    third.ShutDownBySignal();
    Stop();
    EXPECT_EQ(LogEntries().filter(QStringLiteral("INFO quit by signal during a block")).size(), 1);
    EXPECT_EQ(LogEntries().filter(QStringLiteral("INFO quit by signal while the settings are locked")).size(), 2);
    EXPECT_EQ(LogEntries().filter(QStringLiteral("INFO the previous run ended during a block")).size(), 1);
}

} // namespace
