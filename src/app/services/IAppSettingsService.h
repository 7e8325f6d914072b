#pragma once

#include "alarms/AlarmList.h"
#include "continuity/ContinuousUseConfig.h"
#include "exclusions/ExclusionList.h"
#include "guard/DailyUsageTargetConfig.h"
#include "snooze/BlockScreenConfig.h"
#include "storage/ManualBlockConfig.h"

#include <QString>

namespace qv {

// The typed door to the application's settings for the screens and the services. Every getter reads
// the stored value (a record getter gives a new object each time: editing it changes nothing until it
// is handed to the setter); every setter but SetLastPage announces the change with one
// SettingsChangedMessage. Setters never throw a storage error: a failed write is reported through the
// database's SaveFailed. UI thread.
class IAppSettingsService {
public:
    virtual ~IAppSettingsService() = default;

    // Seconds without input that count as away; 120 unless set. Unbounded here: the tracker raises
    // it to its own minimum.
    virtual int IdleThresholdSec() = 0;
    virtual void SetIdleThresholdSec(int seconds) = 0;
    virtual bool EmergencyBypassEnabled() = 0;
    virtual void SetEmergencyBypassEnabled(bool enabled) = 0;
    // Emergency bypasses a day, 0..3; 1 unless set.
    virtual int EmergencyBypassMax() = 0;
    virtual void SetEmergencyBypassMax(int count) = 0;
    // Minutes of the daily pause, 1..30; 15 unless set.
    virtual int PauseLengthMinutes() = 0;
    virtual void SetPauseLengthMinutes(int minutes) = 0;
    virtual bool SettingsLocked() = 0;
    virtual void SetSettingsLocked(bool locked) = 0;
    virtual ContinuousUseConfig ContinuousUse() = 0;
    virtual void SetContinuousUse(const ContinuousUseConfig& config) = 0;
    virtual DailyUsageTargetConfig DailyUsageTarget() = 0;
    virtual void SetDailyUsageTarget(const DailyUsageTargetConfig& config) = 0;
    virtual AlarmList Alarms() = 0;
    virtual void SetAlarms(const AlarmList& alarms) = 0;
    virtual BlockScreenConfig BlockScreen() = 0;
    virtual void SetBlockScreen(const BlockScreenConfig& config) = 0;
    virtual qv::ManualBlockConfig ManualBlock() = 0;
    virtual void SetManualBlock(const qv::ManualBlockConfig& config) = 0;
    virtual ExclusionList Exclusions() = 0;
    virtual void SetExclusions(const ExclusionList& exclusions) = 0;
    // The key of the page shown last, "" for none. Written only; sends no message.
    virtual void SetLastPage(const QString& page) = 0;

    // Makes the running tracker, rule engine, monitors and quiet time take up what is stored.
    virtual void ApplyRuntime() = 0;

protected:
    IAppSettingsService() = default;
    IAppSettingsService(const IAppSettingsService&) = default;
    IAppSettingsService& operator=(const IAppSettingsService&) = default;
};

} // namespace qv
