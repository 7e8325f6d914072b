#pragma once

#include "interventions/CoordinatorWiring.h"

namespace qv {

class AlertPresenter;
class ContinuousUseMonitor;
class GuardEngine;
class IAlertLog;
struct ContinuousUseWarn;

// Feeds the continuous-use monitor on the UI thread (as a per-sample handler of the monitoring host)
// and turns its due warnings into the session nudge (a toast) or the break warning (a full-screen
// page). While all rules are paused a due warning is handed back at once. UI thread only.
class ContinuousUseCoordinator {
public:
    // sampleHandlers: the monitoring host's per-sample handlers. Everything given must outlive the
    // coordinator.
    ContinuousUseCoordinator(SampleHandlerList& sampleHandlers, ContinuousUseMonitor& monitor, GuardEngine& engine,
        AlertPresenter& presenter, IAlertLog& alertLog);

    void Dispose() { m_wiring.Dispose(); }

private:
    void ShowWarn(const ContinuousUseWarn& warn);

    ContinuousUseMonitor& m_monitor;
    GuardEngine& m_engine;
    AlertPresenter& m_presenter;
    IAlertLog& m_alertLog;
    CoordinatorWiring m_wiring;
};

} // namespace qv
