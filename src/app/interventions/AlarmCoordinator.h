#pragma once

#include "interventions/CoordinatorWiring.h"

#include <QString>
#include <optional>

namespace qv {

class AlarmMonitor;
class AlertPresenter;
class GuardEngine;
class IAlertLog;
class IAppSettingsService;
struct AlarmConfig;
struct AlarmPrompt;

// Feeds the alarm monitor on the UI thread and turns its due warnings, blocks and block notices into
// alert requests; its ScreenAway and SteppedAway take the live alert down. A warning or block of an
// alarm deleted meanwhile is dropped; while all rules are paused a due warning or block is handed back
// at once and a block notice is dropped. UI thread only.
class AlarmCoordinator {
public:
    // Minutes between a block notice and its block, as the notice tells them.
    static constexpr int kNoticeMinutes = 2;

    // Everything given must outlive the coordinator.
    AlarmCoordinator(AlarmMonitor& monitor, SampleHandlerList& sampleHandlers, GuardEngine& engine,
        IAppSettingsService& settings, AlertPresenter& presenter, IAlertLog& alertLog);

    void Dispose() { m_wiring.Dispose(); }

private:
    void ShowWarn(const AlarmPrompt& prompt);
    void ShowBlock(const AlarmPrompt& prompt);
    void ShowBlockNotice(const AlarmPrompt& prompt);
    std::optional<AlarmConfig> ConfigFor(const QString& alarmId);
    bool Paused() const;

    AlarmMonitor& m_monitor;
    GuardEngine& m_engine;
    IAppSettingsService& m_settings;
    AlertPresenter& m_presenter;
    IAlertLog& m_alertLog;
    CoordinatorWiring m_wiring;
};

} // namespace qv
