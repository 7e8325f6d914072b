#include "CompositionRoot.h"

#include "NoOpAutostart.h"
#include "ServiceContainerBuilt.h"
#include "SimulatedUser.h"
#include "SimulationClock.h"
#include "common/Boundary.h"
#include "common/Log.h"
#include "common/SystemClock.h"
#include "linux/LinuxNarrationPlayer.h"
#include "linux/LinuxNotificationSound.h"
#include "linux/X11ForegroundHookAdapter.h"
#include "linux/X11GlobalShortcut.h"
#include "linux/X11PlatformProbe.h"
#include "linux/XdgAutostart.h"
#include "monitoring/RecordingProbe.h"
#include "monitoring/TraceReplay.h"
#include "services/AppSettingsService.h"
#include "services/BlockScreenPictures.h"
#include "services/DataRelocationService.h"
#include "services/EmergencyBypassService.h"
#include "services/GuardActions.h"
#include "services/GuardGroupService.h"
#include "services/GuideNarration.h"
#include "services/LiveClock.h"
#include "services/ManualBlockService.h"
#include "services/MemberUsageService.h"
#include "services/ProtectionStatus.h"
#include "services/QtOneShotTimer.h"
#include "services/RecipeService.h"
#include "services/SettingsLockService.h"
#include "services/ToastServiceProxy.h"
#include "services/UiDispatcher.h"
#include "services/WindowServiceProxy.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/FocusContent.h"
#include "storage/GuardStore.h"
#include "storage/SettingsTable.h"
#include "storage/SqliteConnectionFactory.h"
#include "storage/SummaryStore.h"
#include "viewmodels/LimitPromptViewModel.h"
#include "viewmodels/rules/RuleEditorViewModel.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <atomic>

namespace qv {

namespace {

// The usage screens over the usage history and the engines: the home page with its dashboard, the
// computer-usage report with today's two live figures, and the history of alerts.
void BuildUsagePages(ServiceContainer& c, ServiceContainer::Built& s)
{
    const IClock& clock = *c.Clock;
    s.UsageQuery = std::make_unique<ComputerUsageQuery>(*s.History);
    s.Sessions = std::make_unique<SessionQuery>(*c.Events, *c.Guards, clock);
    s.Upcoming = std::make_unique<UpcomingQuery>(*s.Engine, *s.ContinuousUse, *s.DailyTarget);
    s.ScreenTimeToday = std::make_unique<ScreenTimeTodayViewModel>(*s.UsageQuery, *s.History, *s.DailyTarget);
    s.CurrentSession = std::make_unique<CurrentSessionViewModel>(*s.Sessions, *s.ContinuousUse, s.Messages.get());
    s.UsagePage = std::make_unique<ComputerUsagePageViewModel>(*s.UsageQuery, *s.ScreenTimeToday, *s.CurrentSession);
    s.Dashboard = std::make_unique<DashboardViewModel>(
        *c.Guards, *s.Settings, *s.Messages, *s.Upcoming, *s.ContinuousUse, clock);
    s.Narration = std::make_unique<GuideNarration>(*s.NarrationPlayer);
    s.Guide = std::make_unique<GuideViewModel>(*s.Narration);
    s.HomePage = std::make_unique<HomePageViewModel>(*s.Messages, s.Guide.get(), *s.Dashboard);
    s.HistoryPage = std::make_unique<HistoryPageViewModel>(*c.Alerts, clock);
    s.Pages.Add(NavigationPages::Page::Home, s.HomePage.get());
    s.Pages.Add(NavigationPages::Page::ComputerUsage, s.UsagePage.get());
    s.Pages.Add(NavigationPages::Page::History, s.HistoryPage.get());
}

// The rules page over the rule groups, the settings lock and today's status of the rules, with the
// rule editor it opens on a new or a stored rule.
void BuildRulePages(ServiceContainer& c, ServiceContainer::Built& s)
{
    const IClock& clock = *c.Clock;
    s.Breakdown = std::make_unique<DailyUsageBreakdown>(*c.Events, *c.Guards, clock);
    auto makeEditor = [&s, &clock](GuardGroup group) {
        return std::make_unique<RuleEditorViewModel>(
            std::move(group), *s.Groups, *s.MemberUsage, *s.Settings, *s.Messages, *s.Lock, *s.Breakdown, clock);
    };
    s.RulesPage = std::make_unique<RulesPageViewModel>(
        *s.Groups, *s.Settings, *s.Messages, *s.Lock, *s.Actions, std::move(makeEditor));
    s.Pages.AddRules(s.RulesPage.get(), *s.RulesPage);
}

// The pages of the limits that belong to no rule: the alarms, over the settings, the settings lock
// and the clock; the time limits beside today's two live figures of the usage screens; and the
// exclusions, edited with a rule's members section (after the rules page, which makes the breakdown).
void BuildLimitPages(ServiceContainer& c, ServiceContainer::Built& s)
{
    s.AlarmsPage = std::make_unique<AlarmsPageViewModel>(*s.Settings, *s.Messages, *s.Lock, *c.Clock);
    s.Pages.Add(NavigationPages::Page::Alarms, s.AlarmsPage.get());
    s.ContinuousUsePage = std::make_unique<ContinuousUsePageViewModel>(
        *s.Settings, *s.ScreenTimeToday, *s.CurrentSession, *s.Messages, *s.Lock, *s.Upcoming);
    ContinuousUsePageViewModel& continuousUse = *s.ContinuousUsePage;
    s.Pages.Add(NavigationPages::Page::ContinuousUse, &continuousUse,
        [&continuousUse](const QString& section) { continuousUse.selectSectionCommand()->execute(section); });
    s.ExclusionsPage = std::make_unique<ExclusionsPageViewModel>(
        *s.Settings, *s.Lock, *s.MemberUsage, *s.Breakdown, *c.Clock, *s.Messages);
    s.Pages.Add(NavigationPages::Page::Exclusions, s.ExclusionsPage.get());
}

// The quick-setup page: its recipes work through the recipe service and ask through the dialogs.
void BuildRecipesPage(ServiceContainer::Built& s)
{
    s.RecipesPage = std::make_unique<RecipesPageViewModel>(*s.Recipes, *s.Windows, *s.Messages);
    s.Pages.Add(NavigationPages::Page::Recipes, s.RecipesPage.get());
}

// Hands a tray action's future to the tray: done runs once it has finished, after a failure is logged
// under the action's name.
void ReportToTray(const QString& what, QFuture<void> future, QObject* context, std::function<void()> done)
{
    auto settle = [what, done = std::move(done)](QFuture<void> finished) {
        Boundary::run(what + QStringLiteral(" failed"), [&] { finished.waitForFinished(); });
        if (done) {
            done();
        }
    };
    if (future.isFinished()) {
        settle(future);
        return;
    }
    auto* watcher = new QFutureWatcher<void>(context);
    QObject::connect(watcher, &QFutureWatcher<void>::finished, context, [watcher, settle] {
        watcher->deleteLater();
        settle(watcher->future());
    });
    watcher->setFuture(future);
}

// The setup pages: the block screen's look, its tools and pictures, the manual block, and the general
// settings; the tray runs the manual block's, the pause's and the lock's commands too.
void BuildSetupPages(ServiceContainer& c, ServiceContainer::Built& s)
{
    s.SettingsPage = std::make_unique<SettingsPageViewModel>(*s.Settings, *s.Autostart, *s.Windows, *s.DataRelocation,
        *s.Bypass, *s.Lock, *s.Actions, *s.Messages, *s.SupportPrompt, *c.Clock);
    s.Pages.Add(NavigationPages::Page::Settings, s.SettingsPage.get());
    s.BlockScreenPage = std::make_unique<BlockScreenPageViewModel>(
        *s.Settings, *s.Focus, *s.Pictures, *s.Bypass, *c.Clock, *s.Messages);
    s.Pages.Add(NavigationPages::Page::BlockScreen, s.BlockScreenPage.get());
    s.ImagesPage = std::make_unique<ImagesPageViewModel>(*s.Settings, *s.Pictures);
    s.RemindersPage = std::make_unique<RemindersPageViewModel>(*s.Focus, *s.ImagesPage);
    RemindersPageViewModel* reminders = s.RemindersPage.get();
    s.Pages.Add(NavigationPages::Page::Reminders, reminders, [reminders](const QString& key) { reminders->Show(key); });
    s.ManualBlockPage
        = std::make_unique<ManualBlockPageViewModel>(*s.Settings, *s.Windows, *s.ManualBlock, *s.Messages);
    s.Pages.Add(NavigationPages::Page::ManualBlock, s.ManualBlockPage.get());
    SettingsPageViewModel* settingsPage = s.SettingsPage.get();
    ManualBlockPageViewModel* manualBlockPage = s.ManualBlockPage.get();
    QObject* context = s.Messages.get();
    c.Tray.ManualBlock = [manualBlockPage, context](std::function<void()> done) {
        if (!manualBlockPage->blockNowCommand()->canExecute()) {
            if (done) {
                done();
            }
            return;
        }
        ReportToTray(QStringLiteral("tray manual block"), manualBlockPage->BlockNow(), context, std::move(done));
    };
    c.Tray.Pause = [settingsPage, context](std::function<void()> done) {
        if (!settingsPage->pauseCommand()->canExecute()) {
            if (done) {
                done();
            }
            return;
        }
        ReportToTray(QStringLiteral("tray pause"), settingsPage->Pause(), context, std::move(done));
    };
    c.Tray.LockSettings = [settingsPage, context](std::function<void()> done) {
        ReportToTray(QStringLiteral("tray lock settings"), settingsPage->LockSettings(), context, std::move(done));
    };
}

// The main window's view model over the pages that the program has, with the settings service, the
// pause through the guard actions, and the live clock.
void BuildMainWindow(ServiceContainer::Built& s)
{
    // Each page view model, once it exists, is added here: s.Pages.Add(NavigationPages::Page::..., ...).
    s.LiveTicks = std::make_unique<LiveClock>();
    IAppSettingsService& settings = *s.Settings;
    IGuardActions& actions = *s.Actions;
    s.MainWindow = std::make_unique<MainWindowViewModel>(s.Pages,
        MainWindowViewModel::Services {
            .StoreLastPage = [&settings](const QString& page) { settings.SetLastPage(page); },
            .DisabledUntil = [&actions] { return actions.DisabledUntil(); },
            .CancelQuickDisable = [&actions] { actions.CancelQuickDisable(); },
        },
        *s.LiveTicks, *s.Messages);
}

} // namespace

std::unique_ptr<IAutostart> CompositionRoot::CreateAutostart(const CommandLineOptions& options, bool& noOp)
{
    noOp = options.UsesScratchDatabase();
    if (noOp) {
        return std::make_unique<NoOpAutostart>();
    }
    auto autostart = std::make_unique<XdgAutostart>(QCoreApplication::applicationFilePath());
    autostart->RepairEntry();
    return autostart;
}

std::unique_ptr<ServiceContainer> CompositionRoot::Build(const CommandLineOptions& options, Host host)
{
    auto c = std::make_unique<ServiceContainer>();
    c->Options = options;
    const bool scratch = options.UsesScratchDatabase();
    const bool smoke = qEnvironmentVariableIsSet("QNTV_SMOKE");

    // Clock, probe and the loop's switches by run mode.
    bool installHook = false;
    std::function<bool()> beforeTick;
    TraceReplay* replay = nullptr;
    switch (options.Mode()) {
    case RunMode::Normal:
        c->RealProbe = std::make_unique<X11PlatformProbe>();
        c->Clock = &SystemClock::Instance();
        c->Probe = c->RealProbe.get();
        installHook = true;
        break;
    case RunMode::Record:
        c->RealProbe = std::make_unique<X11PlatformProbe>();
        c->Clock = &SystemClock::Instance();
        c->WrappingProbe = std::make_unique<RecordingProbe>(*c->RealProbe, *c->Clock, *options.Record);
        c->Probe = c->WrappingProbe.get();
        installHook = true;
        break;
    case RunMode::Simulate: {
        c->RealProbe = std::make_unique<X11PlatformProbe>();
        auto clock = std::make_unique<SimulationClock>(options.Speed);
        c->Clock = clock.get();
        c->OwnedClock = std::move(clock);
        c->WrappingProbe
            = std::make_unique<SimulatedUser>(*c->RealProbe, *c->Clock, QCoreApplication::applicationPid());
        c->Probe = c->WrappingProbe.get();
        installHook = smoke;
        break;
    }
    case RunMode::Replay: {
        std::unique_ptr<TraceReplay> loaded = TraceReplay::Load(*options.Replay);
        replay = loaded.get();
        c->Clock = loaded.get();
        c->Probe = loaded.get();
        c->OwnedClock = std::move(loaded);
        // Every replay starts from an empty database.
        SqliteConnectionFactory::DeleteDataFiles(AppFolders::ScratchDbPath());
        break;
    }
    }

    // The database, opened and brought to the current schema.
    c->Database = std::make_unique<AppDatabase>(scratch ? AppFolders::ScratchDbPath() : QString());
    c->Database->Initialize();
    AppDatabase& db = *c->Database;
    c->Events = std::make_unique<ActivityEventStore>(db);
    c->Summaries = std::make_unique<SummaryStore>(db, *c->Events);
    c->Guards = std::make_unique<GuardStore>(db);
    c->Alerts = std::make_unique<AlertStore>(db);

    // The loop's options, read from the settings.
    c->Monitoring.PollSec = MonitorOptions::PollSecFor(SettingsTable(db), scratch);
    c->Monitoring.InstallForegroundHook = installHook;

    // The services, in the order the container destroys in reverse.
    c->Services = std::make_unique<ServiceContainer::Built>();
    ServiceContainer::Built& s = *c->Services;
    const IClock& clock = *c->Clock;
    s.Snooze = std::make_unique<SnoozeCounter>(db, clock);
    s.Quiet = std::make_unique<QuietTime>(db);
    s.Tracker = std::make_unique<ActivityTracker>(db, *c->Events, *c->Summaries, *c->Guards, *c->Probe, &clock);
    s.Engine = std::make_unique<GuardEngine>(
        db, *c->Guards, *c->Alerts, *c->Events, *s.Snooze, *s.Quiet, clock, QCoreApplication::applicationPid());
    s.Engine->Load(false);
    s.ContinuousUse = std::make_unique<ContinuousUseMonitor>(db, *s.Snooze, *s.Quiet, clock);
    s.DailyTarget = std::make_unique<DailyUsageTargetMonitor>(db, *s.Snooze, *s.Quiet, clock, *c->Events, *c->Guards);
    s.Alarms = std::make_unique<AlarmMonitor>(db, *s.Snooze, *s.Quiet, clock, *c->Events, *c->Guards);
    s.Dispatcher = std::make_unique<UiDispatcher>();
    s.Messages = std::make_unique<Messenger>();
    s.History = std::make_unique<UsageHistory>(*c->Events, *c->Guards, clock);
    s.Wave = std::make_unique<WavePlayer>();
    s.NotificationSound = std::make_unique<LinuxNotificationSound>(*s.Wave);
    s.NarrationPlayer = std::make_unique<LinuxNarrationPlayer>(*s.Wave);
    s.Autostart = CreateAutostart(options, s.AutostartIsNoOp);
    // The toasts, the dialogs and the prompt windows load the user interface module when first used.
    s.Ui = std::make_unique<UiLoader>();
    UiLoader* ui = s.Ui.get();
    s.Toasts = std::make_unique<ToastServiceProxy>(
        [ui, sound = s.NotificationSound.get()] { return ui->Module().CreateToasts(*sound); });
    s.Windows = std::make_unique<WindowServiceProxy>(
        [ui, &db, owner = host.MainWindow] { return ui->Module().CreateDialogs(db, owner); });
    s.Settings = std::make_unique<AppSettingsService>(
        db, *s.Tracker, *s.Engine, *s.ContinuousUse, *s.DailyTarget, *s.Alarms, *s.Quiet, *s.Messages);
    IWindowService* windows = s.Windows.get();
    // The lock runs on real time in every mode.
    s.Lock = std::make_unique<SettingsLockService>(
        *s.Settings,
        [windows](const QString& title, const QString& body) {
            auto answer = std::make_shared<QPromise<bool>>();
            answer->start();
            windows->ConfirmLoosen(title, body, [answer](bool confirmed) {
                answer->addResult(confirmed);
                answer->finish();
            });
            return answer->future();
        },
        *s.Messages, SystemClock::Instance(), QtOneShotTimer::Instance());
    s.Bypass = std::make_unique<EmergencyBypassService>(db, *s.Settings, clock);
    s.Groups = std::make_unique<GuardGroupService>(*c->Guards, *s.Engine, *s.Messages);
    s.MemberUsage = std::make_unique<MemberUsageService>(*c->Guards, *c->Events, clock);
    s.Focus = std::make_unique<FocusContent>(db);
    s.Pictures = std::make_unique<BlockScreenPictures>();
    s.Prompts = std::make_unique<WindowServiceProxy>(
        [ui, dispatcher = s.Dispatcher.get(), windows] { return ui->Module().CreatePrompts(*dispatcher, *windows); });
    s.MakePrompt = [&s, &clock](const GuardPromptSetup& setup, const std::function<void(PromptAnswer)>& answered) {
        return std::make_shared<LimitPromptViewModel>(
            setup, *s.Focus, *s.Pictures, *s.Settings, *s.Bypass, clock, answered);
    };
    s.GlobalShortcut = std::make_unique<X11GlobalShortcut>();
    // A block's wait runs in real seconds in every mode, so its stored end is a real instant too.
    s.ManualBlock = std::make_unique<ManualBlockService>(
        *s.Prompts, *s.Settings, db, SystemClock::Instance(), s.MakePrompt, *s.Messages, s.GlobalShortcut.get());
    IManualBlockService* manualBlock = s.ManualBlock.get();
    s.Recipes = std::make_unique<RecipeService>(
        *s.Settings, *s.Groups, *s.Lock, [manualBlock] { manualBlock->Activate(); },
        [manualBlock] { return manualBlock->IsShowing(); },
        [windows](int minutes) {
            auto answer = std::make_shared<QPromise<bool>>();
            answer->start();
            windows->ConfirmBlock(minutes, [answer](bool confirmed) {
                answer->addResult(confirmed);
                answer->finish();
            });
            return answer->future();
        },
        *s.Messages, s.Lock.get());
    s.Protection = std::make_unique<ProtectionStatus>(
        *s.Engine, *s.ContinuousUse, *s.DailyTarget, [manualBlock] { return manualBlock->IsShowing(); });
    s.SupportPrompt = std::make_unique<SupportPromptService>(db, clock);
    s.DataRelocation = std::make_unique<DataRelocationService>(
        db, !scratch, DataRelocationService::Effects { .RequestShutdown = host.RequestShutdown });

    // The replay step: one snapshot per tick; after the last, one INFO line and a shutdown request.
    if (replay != nullptr) {
        auto finished = std::make_shared<std::atomic<bool>>(false);
        c->Monitoring.BeforeTick = [replay, finished, shutdown = host.RequestShutdown] {
            if (replay->Step()) {
                return true;
            }
            if (!finished->exchange(true)) {
                Log::Info(QStringLiteral("replay finished after %1 snapshots").arg(replay->SnapshotCount()));
                if (shutdown) {
                    shutdown();
                }
            }
            return false;
        };
    }
    IUiDispatcher* dispatcher = s.Dispatcher.get();
    s.Host = std::make_unique<MonitorHost>(
        *s.Tracker, *s.Engine, *c->Probe, c->Monitoring,
        [dispatcher](std::function<void()> job) { dispatcher->Post(std::move(job)); },
        [](std::function<void()> onChange) { return X11ForegroundHookAdapter::Create(std::move(onChange)); });
    s.Actions = std::make_unique<GuardActions>(*s.Engine);

    // The alerts: the presenter flushes the arbiter after each sample; the coordinators feed the
    // monitors and hand their decisions to it.
    s.AlertHistory = std::make_unique<AlertLog>(*c->Alerts, clock);
    s.Presenter = std::make_unique<AlertPresenter>(*s.Prompts, *s.Toasts, s.MakePrompt, s.Host->SampleHandled(), clock);
    s.RuleAlerts = std::make_unique<InterventionCoordinator>(
        *s.Engine, *s.Dispatcher, *s.Focus, *s.Presenter, *s.Messages, *s.AlertHistory);
    s.ContinuousUseAlerts = std::make_unique<ContinuousUseCoordinator>(
        s.Host->SampleHandlers(), *s.ContinuousUse, *s.Engine, *s.Presenter, *s.AlertHistory);
    s.DailyTargetAlerts = std::make_unique<DailyUsageTargetCoordinator>(
        *s.DailyTarget, *s.Engine, s.Host->SampleHandlers(), *s.Settings, *s.Presenter, *s.AlertHistory);
    s.AlarmAlerts = std::make_unique<AlarmCoordinator>(
        *s.Alarms, s.Host->SampleHandlers(), *s.Engine, *s.Settings, *s.Presenter, *s.AlertHistory);

    BuildUsagePages(*c, s);
    BuildRulePages(*c, s);
    BuildLimitPages(*c, s);
    BuildRecipesPage(s);
    BuildSetupPages(*c, s);
    BuildMainWindow(s);
    return c;
}

} // namespace qv
