#pragma once

#include "interventions/CoordinatorWiring.h"

namespace qv {

class AlertPresenter;
class DailyUsageTargetMonitor;
class GuardEngine;
class IAlertLog;
class IAppSettingsService;
struct DailyTargetBlock;
struct DailyTargetWarn;

// Feeds the daily-target monitor on the UI thread and turns its due warnings and blocks into alert
// requests, with the texts of the target as it is stored at that moment; its ScreenAway and
// SteppedAway take the live alert down. While all rules are paused a due alert is handed back at
// once. UI thread only.
class DailyUsageTargetCoordinator {
public:
    // Everything given must outlive the coordinator.
    DailyUsageTargetCoordinator(DailyUsageTargetMonitor& monitor, GuardEngine& engine,
        SampleHandlerList& sampleHandlers, IAppSettingsService& settings, AlertPresenter& presenter,
        IAlertLog& alertLog);

    void Dispose() { m_wiring.Dispose(); }

private:
    void ShowWarn(const DailyTargetWarn& warn);
    void ShowBlock(const DailyTargetBlock& block);

    DailyUsageTargetMonitor& m_monitor;
    GuardEngine& m_engine;
    IAppSettingsService& m_settings;
    AlertPresenter& m_presenter;
    IAlertLog& m_alertLog;
    CoordinatorWiring m_wiring;
};

} // namespace qv
