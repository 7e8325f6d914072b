#pragma once

#include "services/IAppSettingsService.h"
#include "storage/SettingsTable.h"

namespace qv {

class ActivityTracker;
class AlarmMonitor;
class AppDatabase;
class ContinuousUseMonitor;
class DailyUsageTargetMonitor;
class GuardEngine;
class Messenger;
class QuietTime;

// The settings service over the database's settings table (through its cache). Keeps no state of its
// own. Numbers are stored as decimal text and read with optional blanks and sign, whatever the user's
// locale; switches as "1" or "0" (only "1" reads as on); records as compact JSON. Everything given to
// the constructor must outlive the service.
class AppSettingsService final : public IAppSettingsService {
public:
    AppSettingsService(AppDatabase& database, ActivityTracker& tracker, GuardEngine& engine,
        ContinuousUseMonitor& continuousUse, DailyUsageTargetMonitor& dailyTarget, AlarmMonitor& alarms,
        QuietTime& quietTime, Messenger& messenger);

    int IdleThresholdSec() override;
    void SetIdleThresholdSec(int seconds) override;
    bool EmergencyBypassEnabled() override;
    void SetEmergencyBypassEnabled(bool enabled) override;
    int EmergencyBypassMax() override;
    void SetEmergencyBypassMax(int count) override;
    int PauseLengthMinutes() override;
    void SetPauseLengthMinutes(int minutes) override;
    bool SettingsLocked() override;
    void SetSettingsLocked(bool locked) override;
    ContinuousUseConfig ContinuousUse() override;
    void SetContinuousUse(const ContinuousUseConfig& config) override;
    DailyUsageTargetConfig DailyUsageTarget() override;
    void SetDailyUsageTarget(const DailyUsageTargetConfig& config) override;
    AlarmList Alarms() override;
    void SetAlarms(const AlarmList& alarms) override;
    BlockScreenConfig BlockScreen() override;
    void SetBlockScreen(const BlockScreenConfig& config) override;
    qv::ManualBlockConfig ManualBlock() override;
    void SetManualBlock(const qv::ManualBlockConfig& config) override;
    ExclusionList Exclusions() override;
    void SetExclusions(const ExclusionList& exclusions) override;
    void SetLastPage(const QString& page) override;

    // In this order: the tracker's idle threshold (with the tracker's floor), the rule engine, the
    // continuous-use monitor, the daily-target monitor, the alarm monitor, quiet time.
    void ApplyRuntime() override;

private:
    void Changed();

    AppDatabase& m_database;
    SettingsTable m_table;
    ActivityTracker& m_tracker;
    GuardEngine& m_engine;
    ContinuousUseMonitor& m_continuousUse;
    DailyUsageTargetMonitor& m_dailyTarget;
    AlarmMonitor& m_alarms;
    QuietTime& m_quietTime;
    Messenger& m_messenger;
};

} // namespace qv
