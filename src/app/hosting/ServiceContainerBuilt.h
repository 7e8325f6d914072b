#pragma once

#include "ServiceContainer.h"
#include "UiLoader.h"
#include "alarms/AlarmMonitor.h"
#include "alerts/AlertLog.h"
#include "common/IAutostart.h"
#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "exclusions/QuietTime.h"
#include "guard/GuardEngine.h"
#include "interaction/IGlobalShortcut.h"
#include "interaction/INarrationPlayer.h"
#include "interaction/INotificationSound.h"
#include "interventions/AlarmCoordinator.h"
#include "interventions/AlertPresenter.h"
#include "interventions/ContinuousUseCoordinator.h"
#include "interventions/DailyUsageTargetCoordinator.h"
#include "interventions/InterventionCoordinator.h"
#include "linux/WavePlayer.h"
#include "monitoring/ActivityTracker.h"
#include "monitoring/MonitorHost.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/DailyUsageBreakdown.h"
#include "reporting/SessionQuery.h"
#include "reporting/UsageHistory.h"
#include "services/IAppSettingsService.h"
#include "services/IBlockScreenPictures.h"
#include "services/IDataRelocationService.h"
#include "services/IEmergencyBypassService.h"
#include "services/IGuardActions.h"
#include "services/IGuardGroupService.h"
#include "services/IGuardPrompt.h"
#include "services/IGuideNarration.h"
#include "services/ILiveClock.h"
#include "services/IMemberUsageService.h"
#include "services/IProtectionStatus.h"
#include "services/IRecipeService.h"
#include "services/IToastService.h"
#include "services/IUiDispatcher.h"
#include "services/IWindowService.h"
#include "services/ManualBlockService.h"
#include "services/Messenger.h"
#include "services/SettingsLockService.h"
#include "services/SupportPromptService.h"
#include "snooze/SnoozeCounter.h"
#include "storage/FocusContent.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/MainWindowViewModel.h"
#include "viewmodels/NavigationPages.h"
#include "viewmodels/alarms/AlarmsPageViewModel.h"
#include "viewmodels/guide/GuideViewModel.h"
#include "viewmodels/limits/ContinuousUsePageViewModel.h"
#include "viewmodels/limits/ExclusionsPageViewModel.h"
#include "viewmodels/recipes/RecipesPageViewModel.h"
#include "viewmodels/rules/RulesPageViewModel.h"
#include "viewmodels/setup/BlockScreenPageViewModel.h"
#include "viewmodels/setup/ImagesPageViewModel.h"
#include "viewmodels/setup/ManualBlockPageViewModel.h"
#include "viewmodels/setup/RemindersPageViewModel.h"
#include "viewmodels/setup/SettingsPageViewModel.h"
#include "viewmodels/usage/ComputerUsagePageViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/DashboardViewModel.h"
#include "viewmodels/usage/HistoryPageViewModel.h"
#include "viewmodels/usage/HomePageViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

namespace qv {

// The services of a run in their order of creation; destroyed in reverse.
struct ServiceContainer::Built {
    std::unique_ptr<SnoozeCounter> Snooze;
    std::unique_ptr<QuietTime> Quiet;
    std::unique_ptr<ActivityTracker> Tracker;
    std::unique_ptr<GuardEngine> Engine;
    std::unique_ptr<ContinuousUseMonitor> ContinuousUse;
    std::unique_ptr<DailyUsageTargetMonitor> DailyTarget;
    std::unique_ptr<AlarmMonitor> Alarms;
    std::unique_ptr<IUiDispatcher> Dispatcher;
    std::unique_ptr<Messenger> Messages;
    // Today's screen time for the tray (the usage report query takes this over when it exists).
    std::unique_ptr<UsageHistory> History;
    std::unique_ptr<WavePlayer> Wave;
    std::unique_ptr<INotificationSound> NotificationSound;
    std::unique_ptr<INarrationPlayer> NarrationPlayer;
    std::unique_ptr<IAutostart> Autostart;
    bool AutostartIsNoOp = false;
    // The user interface module, loaded for the first window, toast or dialog.
    std::unique_ptr<UiLoader> Ui;
    std::unique_ptr<IToastService> Toasts;
    // The dialogs; the prompt windows are opened by Prompts, which hands the dialogs here.
    std::unique_ptr<IWindowService> Windows;
    std::unique_ptr<IAppSettingsService> Settings;
    std::unique_ptr<SettingsLockService> Lock;
    std::unique_ptr<IEmergencyBypassService> Bypass;
    std::unique_ptr<IGuardGroupService> Groups;
    std::unique_ptr<IMemberUsageService> MemberUsage;
    std::unique_ptr<FocusContent> Focus;
    std::unique_ptr<IBlockScreenPictures> Pictures;
    std::unique_ptr<IWindowService> Prompts;
    // Makes the view model of every full-screen prompt (alert pages and the manual block).
    GuardPromptFactory MakePrompt;
    std::unique_ptr<IGlobalShortcut> GlobalShortcut;
    std::unique_ptr<ManualBlockService> ManualBlock;
    std::unique_ptr<IRecipeService> Recipes;
    std::unique_ptr<IProtectionStatus> Protection;
    std::unique_ptr<SupportPromptService> SupportPrompt;
    std::unique_ptr<IDataRelocationService> DataRelocation;
    std::unique_ptr<MonitorHost> Host;
    std::unique_ptr<IGuardActions> Actions;
    // The alert display and the coordinators that turn the engines' decisions into alerts; they hang
    // on the monitoring host's sample handlers, so they come after it and go before it.
    std::unique_ptr<AlertLog> AlertHistory;
    std::unique_ptr<AlertPresenter> Presenter;
    std::unique_ptr<InterventionCoordinator> RuleAlerts;
    std::unique_ptr<ContinuousUseCoordinator> ContinuousUseAlerts;
    std::unique_ptr<DailyUsageTargetCoordinator> DailyTargetAlerts;
    std::unique_ptr<AlarmCoordinator> AlarmAlerts;

    // The usage screens: the report queries and the page view models, kept for the whole run.
    std::unique_ptr<ComputerUsageQuery> UsageQuery;
    std::unique_ptr<SessionQuery> Sessions;
    std::unique_ptr<UpcomingQuery> Upcoming;
    std::unique_ptr<ScreenTimeTodayViewModel> ScreenTimeToday;
    std::unique_ptr<CurrentSessionViewModel> CurrentSession;
    std::unique_ptr<ComputerUsagePageViewModel> UsagePage;
    std::unique_ptr<DashboardViewModel> Dashboard;
    // The guided tour on the home page, with its recordings read once per run.
    std::unique_ptr<IGuideNarration> Narration;
    std::unique_ptr<GuideViewModel> Guide;
    std::unique_ptr<HomePageViewModel> HomePage;
    std::unique_ptr<HistoryPageViewModel> HistoryPage;

    // The rules page, kept for the run, and today's used apps and sites that its rule editors offer.
    std::unique_ptr<DailyUsageBreakdown> Breakdown;
    std::unique_ptr<RulesPageViewModel> RulesPage;

    // The pages of the alarms and the time limits, kept for the run.
    std::unique_ptr<AlarmsPageViewModel> AlarmsPage;
    std::unique_ptr<ContinuousUsePageViewModel> ContinuousUsePage;
    std::unique_ptr<ExclusionsPageViewModel> ExclusionsPage;

    // The quick-setup page, kept for the run so its cards keep their edited numbers.
    std::unique_ptr<RecipesPageViewModel> RecipesPage;

    // The setup pages, kept for the run.
    std::unique_ptr<SettingsPageViewModel> SettingsPage;
    std::unique_ptr<BlockScreenPageViewModel> BlockScreenPage;
    std::unique_ptr<ImagesPageViewModel> ImagesPage;
    std::unique_ptr<RemindersPageViewModel> RemindersPage;
    std::unique_ptr<ManualBlockPageViewModel> ManualBlockPage;

    // The main window's state, kept for the run while windows come and go. Each page view model is
    // built above and added to Pages before the main window's view model is made; a page that the
    // program does not have yet is left out, and the navigation shows what exists.
    std::unique_ptr<ILiveClock> LiveTicks;
    NavigationPages Pages;
    std::unique_ptr<MainWindowViewModel> MainWindow;
};

} // namespace qv
