#pragma once

#include "common/ActivitySample.h"
#include "common/Event.h"
#include "common/Subscription.h"
#include "monitoring/IForegroundHook.h"
#include "monitoring/IPollTimer.h"
#include "monitoring/MonitorOptions.h"
#include "monitoring/SampleHandlerList.h"
#include "monitoring/TickPump.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QThreadPool;

namespace qv {

class ActivityTracker;
class GuardEngine;
class IPlatformProbe;

// Runs the monitoring loop. A timer asks for a sample at once and then every PollSec seconds, and the
// foreground hook (where allowed) asks for one whenever the window in front or its title changes. The
// tick pump takes the samples one at a time on the thread pool; each sample goes first to the rule
// engine on that thread, then to the UI thread, where the per-sample handlers (the monitors) and then
// SampleHandled (the alert display) see it. Every consumer is isolated: a failure is logged and the
// loop goes on.
//
// Made, started and disposed on the UI thread; RequestTick from any thread. The tracker, engine,
// probe and whatever the posted UI jobs reach must outlive the host; a UI job that runs after the host
// is destroyed does nothing.
class MonitorHost {
public:
    // Queues an action on the UI thread's event loop; returns at once. Jobs must run in posting order.
    using UiPost = std::function<void(std::function<void()>)>;
    // Makes the platform's foreground hook with the callback to run on each change; throws
    // ForegroundHookRefused when the platform refuses it.
    using HookFactory = std::function<std::unique_ptr<IForegroundHook>(std::function<void()> onChange)>;
    // Starts a repeating timer whose first call comes at once and then one every period.
    using TimerFactory
        = std::function<std::unique_ptr<IPollTimer>(std::chrono::seconds period, std::function<void()> callback)>;

    // postToUi is required. hooks: empty when the platform has no hook (as good as a refusal).
    // timers: empty for PollTimer. pool: where ticks run; null for Qt's global pool.
    MonitorHost(ActivityTracker& tracker, GuardEngine& engine, IPlatformProbe& probe, MonitorOptions options,
        UiPost postToUi, HookFactory hooks = {}, TimerFactory timers = {}, QThreadPool* pool = nullptr);
    ~MonitorHost(); // disposes

    MonitorHost(const MonitorHost&) = delete;
    MonitorHost& operator=(const MonitorHost&) = delete;

    // On the UI thread (std::logic_error otherwise), once: installs the hook when the options allow it
    // and starts the timer. Does nothing when already started or disposed.
    void Start();

    // Asks for a sample as soon as possible; from any thread; ignored after disposal.
    void RequestTick();

    // Installs the foreground hook once (nothing when one exists). A refusal is logged and the loop goes
    // on with the timer alone.
    void InstallForegroundHook();

    // Handlers run on the UI thread for every sample, in list order; change the list on the UI thread.
    SampleHandlerList& SampleHandlers() { return m_ui->Handlers; }
    // Raised on the UI thread after the per-sample handlers of a sample have run.
    Event<const ActivitySample&>& SampleHandled() { return m_ui->Handled; }

    // Stops the timer, the pump (waiting for a running tick) and the hook, closes the open stretch of
    // the timeline and closes a recorded trace. Later calls do nothing.
    void Dispose();

    bool IsDisposed() const noexcept { return m_disposed.load(); }

private:
    struct UiSide {
        SampleHandlerList Handlers;
        Event<const ActivitySample&> Handled;
    };

    void TickOnce();
    void OnSampled(const ActivitySample& sample);
    void PostUiStep(const ActivitySample& sample);
    static void RaiseOnUiThread(UiSide& ui, const ActivitySample& sample);

    ActivityTracker& m_tracker;
    GuardEngine& m_engine;
    IPlatformProbe& m_probe;
    const MonitorOptions m_options;
    const UiPost m_postToUi;
    const HookFactory m_hooks;
    const TimerFactory m_timers;

    // Shared with the posted UI jobs, which hold it weakly.
    std::shared_ptr<UiSide> m_ui = std::make_shared<UiSide>();
    std::atomic<bool> m_disposed { false };
    bool m_started = false; // UI thread only
    std::unique_ptr<IPollTimer> m_timer; // UI thread only
    std::unique_ptr<IForegroundHook> m_hook; // UI thread only
    Subscription m_sampled;
    TickPump m_pump;
};

} // namespace qv
