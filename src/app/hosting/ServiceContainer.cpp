#include "ServiceContainer.h"

#include "ServiceContainerBuilt.h"
#include "common/Boundary.h"
#include "continuity/ContinuousUseMonitor.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SummaryStore.h"

#include <QThreadPool>

namespace qv {

ServiceContainer::ServiceContainer() = default;

ServiceContainer::~ServiceContainer()
{
    Dispose();
    Alerts.reset();
    Guards.reset();
    Summaries.reset();
    Events.reset();
    Database.reset();
    WrappingProbe.reset();
    OwnedClock.reset();
    RealProbe.reset();
}

void ServiceContainer::Dispose()
{
    if (!Services) {
        return;
    }
    if (Services->Host) {
        Services->Host->Dispose();
    }
    // Reverse order of creation.
    Built& s = *Services;
    // After the last sample: the unbroken-use count as it stands, for the next start to continue.
    if (s.ContinuousUse) {
        Boundary::run(
            QStringLiteral("storing the continuous-use count failed"), [&] { s.ContinuousUse->SaveSession(); });
    }
    s.MainWindow.reset();
    s.LiveTicks.reset();
    s.RecipesPage.reset();
    s.RulesPage.reset();
    s.Breakdown.reset();
    s.HomePage.reset();
    s.Guide.reset();
    s.Narration.reset();
    s.AlarmAlerts.reset();
    s.DailyTargetAlerts.reset();
    s.ContinuousUseAlerts.reset();
    s.RuleAlerts.reset();
    s.Presenter.reset();
    s.AlertHistory.reset();
    s.Actions.reset();
    s.Host.reset();
    s.DataRelocation.reset();
    s.SupportPrompt.reset();
    s.Protection.reset();
    s.Recipes.reset();
    s.ManualBlock.reset();
    s.GlobalShortcut.reset();
    s.MakePrompt = nullptr;
    s.Prompts.reset();
    // Picture loads still running use the picture source.
    QThreadPool::globalInstance()->waitForDone();
    s.Pictures.reset();
    s.Focus.reset();
    s.MemberUsage.reset();
    s.Groups.reset();
    s.Bypass.reset();
    s.Lock.reset();
    s.Settings.reset();
    s.Windows.reset();
    s.Toasts.reset();
    s.Ui.reset();
    s.Autostart.reset();
    s.NarrationPlayer.reset();
    s.NotificationSound.reset();
    s.Wave.reset();
    s.History.reset();
    s.Messages.reset();
    s.Dispatcher.reset();
    s.Alarms.reset();
    s.DailyTarget.reset();
    s.ContinuousUse.reset();
    s.Engine.reset();
    s.Tracker.reset();
    s.Quiet.reset();
    s.Snooze.reset();
    Services.reset();
}

SnoozeCounter& ServiceContainer::Snooze() const
{
    return *Services->Snooze;
}
QuietTime& ServiceContainer::Quiet() const
{
    return *Services->Quiet;
}
ActivityTracker& ServiceContainer::Tracker() const
{
    return *Services->Tracker;
}
GuardEngine& ServiceContainer::Engine() const
{
    return *Services->Engine;
}
ContinuousUseMonitor& ServiceContainer::ContinuousUse() const
{
    return *Services->ContinuousUse;
}
DailyUsageTargetMonitor& ServiceContainer::DailyTarget() const
{
    return *Services->DailyTarget;
}
AlarmMonitor& ServiceContainer::Alarms() const
{
    return *Services->Alarms;
}
IUiDispatcher& ServiceContainer::Dispatcher() const
{
    return *Services->Dispatcher;
}
Messenger& ServiceContainer::Messages() const
{
    return *Services->Messages;
}
UsageHistory& ServiceContainer::History() const
{
    return *Services->History;
}
IAutostart& ServiceContainer::Autostart() const
{
    return *Services->Autostart;
}
INotificationSound& ServiceContainer::NotificationSound() const
{
    return *Services->NotificationSound;
}
INarrationPlayer& ServiceContainer::NarrationPlayer() const
{
    return *Services->NarrationPlayer;
}
IToastService& ServiceContainer::Toasts() const
{
    return *Services->Toasts;
}
IWindowService& ServiceContainer::Windows() const
{
    if (Services->Prompts) {
        return *Services->Prompts;
    }
    return *Services->Windows;
}
UiLoader& ServiceContainer::Ui() const
{
    return *Services->Ui;
}
IBlockScreenPictures& ServiceContainer::Pictures() const
{
    return *Services->Pictures;
}
IProtectionStatus& ServiceContainer::Protection() const
{
    return *Services->Protection;
}

IAppSettingsService& ServiceContainer::Settings() const
{
    return *Services->Settings;
}

ISettingsLockService& ServiceContainer::Lock() const
{
    return *Services->Lock;
}

IEmergencyBypassService& ServiceContainer::Bypass() const
{
    return *Services->Bypass;
}

IGuardGroupService& ServiceContainer::Groups() const
{
    return *Services->Groups;
}

IMemberUsageService& ServiceContainer::MemberUsage() const
{
    return *Services->MemberUsage;
}

IRecipeService& ServiceContainer::Recipes() const
{
    return *Services->Recipes;
}
SupportPromptService& ServiceContainer::SupportPrompt() const
{
    return *Services->SupportPrompt;
}
IDataRelocationService& ServiceContainer::DataRelocation() const
{
    return *Services->DataRelocation;
}
MonitorHost& ServiceContainer::Host() const
{
    return *Services->Host;
}
IGuardActions& ServiceContainer::Actions() const
{
    return *Services->Actions;
}
ILiveClock& ServiceContainer::LiveTicks() const
{
    return *Services->LiveTicks;
}
GuideViewModel& ServiceContainer::Guide() const
{
    return *Services->Guide;
}
MainWindowViewModel& ServiceContainer::MainWindow() const
{
    return *Services->MainWindow;
}
bool ServiceContainer::IsAutostartNoOp() const
{
    return Services->AutostartIsNoOp;
}

} // namespace qv
