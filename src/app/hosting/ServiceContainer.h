#pragma once

#include "common/IClock.h"
#include "common/IPlatformProbe.h"
#include "hosting/CommandLineOptions.h"
#include "monitoring/MonitorOptions.h"

#include <functional>
#include <memory>

namespace qv {

class ActivityEventStore;
class ActivityTracker;
class AlarmMonitor;
class AlertStore;
class AppDatabase;
class ContinuousUseMonitor;
class DailyUsageTargetMonitor;
class GuardEngine;
class GuideViewModel;
class GuardStore;
class IAppSettingsService;
class IAutostart;
class IBlockScreenPictures;
class UiLoader;
class IDataRelocationService;
class IEmergencyBypassService;
class IGuardActions;
class IGuardGroupService;
class IMemberUsageService;
class ILiveClock;
class INarrationPlayer;
class INotificationSound;
class IProtectionStatus;
class IRecipeService;
class ISettingsLockService;
class IToastService;
class IUiDispatcher;
class IWindowService;
class MainWindowViewModel;
class Messenger;
class MonitorHost;
class QuietTime;
class SnoozeCounter;
class SummaryStore;
class SupportPromptService;
class UsageHistory;
class WavePlayer;

// Every object of a run, built once by CompositionRoot::Build in the order of the members below and
// destroyed in the reverse order. Each feature adds its services here and builds them in the
// composition root; nothing else creates a service.
//
// Members that are not yet built by the program (they arrive with their features) are marked
// "stand-in": the composition root wires a minimal implementation there until then.
class ServiceContainer {
public:
    ServiceContainer();
    ~ServiceContainer();

    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    // At exit: stops the monitoring loop (timer, pump, hook; flushes the timeline, closes a recorded
    // trace) and then destroys every service in reverse order of creation, except the database and the
    // clock (with the probes behind it), which the exit step may still use and which go with the
    // container itself. Idempotent.
    void Dispose();

    CommandLineOptions Options;

    // The run mode's clock and probe; owned below.
    std::unique_ptr<IPlatformProbe> RealProbe;
    std::unique_ptr<IClock> OwnedClock; // the simulation clock or the trace replay; null: system clock
    std::unique_ptr<IPlatformProbe> WrappingProbe; // the recording probe or the simulated user
    const IClock* Clock = nullptr;
    IPlatformProbe* Probe = nullptr;
    MonitorOptions Monitoring;

    std::unique_ptr<AppDatabase> Database;
    std::unique_ptr<ActivityEventStore> Events;
    std::unique_ptr<SummaryStore> Summaries;
    std::unique_ptr<GuardStore> Guards;
    std::unique_ptr<AlertStore> Alerts;

    // Services built and disposed in this order.
    struct Built;
    std::unique_ptr<Built> Services;

    // Shortcuts into Services.
    SnoozeCounter& Snooze() const;
    QuietTime& Quiet() const;
    ActivityTracker& Tracker() const;
    GuardEngine& Engine() const;
    ContinuousUseMonitor& ContinuousUse() const;
    DailyUsageTargetMonitor& DailyTarget() const;
    AlarmMonitor& Alarms() const;
    IUiDispatcher& Dispatcher() const;
    Messenger& Messages() const;
    UsageHistory& History() const;
    IAutostart& Autostart() const;
    INotificationSound& NotificationSound() const;
    INarrationPlayer& NarrationPlayer() const;
    UiLoader& Ui() const;
    IToastService& Toasts() const;
    // The window service: the prompt windows and, through them, the dialogs.
    IWindowService& Windows() const;
    IBlockScreenPictures& Pictures() const;
    IProtectionStatus& Protection() const;
    IAppSettingsService& Settings() const;
    ISettingsLockService& Lock() const;
    IEmergencyBypassService& Bypass() const;
    IGuardGroupService& Groups() const;
    IMemberUsageService& MemberUsage() const;
    IRecipeService& Recipes() const;
    SupportPromptService& SupportPrompt() const;
    IDataRelocationService& DataRelocation() const;
    MonitorHost& Host() const;
    IGuardActions& Actions() const;
    ILiveClock& LiveTicks() const;
    // The guided tour on the home page.
    GuideViewModel& Guide() const;
    MainWindowViewModel& MainWindow() const;
    bool IsAutostartNoOp() const;

    // The tray's three commands, which run the manual-block and settings pages' commands once those
    // pages exist; each takes a callback to run when it is done. Empty: the item does nothing yet.
    struct TrayCommands {
        std::function<void(std::function<void()> done)> ManualBlock;
        std::function<void(std::function<void()> done)> Pause;
        std::function<void(std::function<void()> done)> LockSettings;
    } Tray;
};

} // namespace qv
