#include "services/AppSettingsService.h"

#include "alarms/AlarmMonitor.h"
#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "exclusions/QuietTime.h"
#include "guard/GuardEngine.h"
#include "monitoring/ActivityTracker.h"
#include "monitoring/IdleThreshold.h"
#include "services/Messenger.h"
#include "services/SettingsChangedMessage.h"
#include "storage/AppDatabase.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int kDefaultIdleSec = 120;
constexpr int kDefaultBypassMax = 1;
constexpr int kMaxBypassMax = 3;
constexpr int kDefaultPauseMin = 15;
constexpr int kMaxPauseMin = 30;

} // namespace

AppSettingsService::AppSettingsService(AppDatabase& database, ActivityTracker& tracker, GuardEngine& engine,
    ContinuousUseMonitor& continuousUse, DailyUsageTargetMonitor& dailyTarget, AlarmMonitor& alarms,
    QuietTime& quietTime, Messenger& messenger)
    : m_database(database)
    , m_table(database)
    , m_tracker(tracker)
    , m_engine(engine)
    , m_continuousUse(continuousUse)
    , m_dailyTarget(dailyTarget)
    , m_alarms(alarms)
    , m_quietTime(quietTime)
    , m_messenger(messenger)
{
}

int AppSettingsService::IdleThresholdSec()
{
    return m_table.ReadInt(SettingKeys::IdleThresholdSec, kDefaultIdleSec);
}

void AppSettingsService::SetIdleThresholdSec(int seconds)
{
    m_table.WriteInt(SettingKeys::IdleThresholdSec, seconds);
    Changed();
}

bool AppSettingsService::EmergencyBypassEnabled()
{
    return m_table.ReadBool(SettingKeys::EmergencyBypass);
}

void AppSettingsService::SetEmergencyBypassEnabled(bool enabled)
{
    m_table.WriteBool(SettingKeys::EmergencyBypass, enabled);
    Changed();
}

int AppSettingsService::EmergencyBypassMax()
{
    return m_table.ReadClampedInt(SettingKeys::EmergencyBypassMax, kDefaultBypassMax, 0, kMaxBypassMax);
}

void AppSettingsService::SetEmergencyBypassMax(int count)
{
    m_table.WriteInt(SettingKeys::EmergencyBypassMax, std::clamp(count, 0, kMaxBypassMax));
    Changed();
}

int AppSettingsService::PauseLengthMinutes()
{
    return m_table.ReadClampedInt(SettingKeys::PauseLengthMin, kDefaultPauseMin, 1, kMaxPauseMin);
}

void AppSettingsService::SetPauseLengthMinutes(int minutes)
{
    m_table.WriteInt(SettingKeys::PauseLengthMin, std::clamp(minutes, 1, kMaxPauseMin));
    Changed();
}

bool AppSettingsService::SettingsLocked()
{
    return m_table.ReadBool(SettingKeys::SettingsLocked);
}

void AppSettingsService::SetSettingsLocked(bool locked)
{
    m_table.WriteBool(SettingKeys::SettingsLocked, locked);
    Changed();
}

ContinuousUseConfig AppSettingsService::ContinuousUse()
{
    return JsonSetting::Read<ContinuousUseConfig>(m_database.GetSetting(SettingKeys::ContinuousUseConfig));
}

void AppSettingsService::SetContinuousUse(const ContinuousUseConfig& config)
{
    m_database.SetSetting(SettingKeys::ContinuousUseConfig, JsonSetting::Write(config));
    Changed();
}

DailyUsageTargetConfig AppSettingsService::DailyUsageTarget()
{
    return DailyUsageTargetConfig::FromJson(m_database.GetSetting(SettingKeys::DailyUsageTarget));
}

void AppSettingsService::SetDailyUsageTarget(const DailyUsageTargetConfig& config)
{
    m_database.SetSetting(SettingKeys::DailyUsageTarget, config.ToJson());
    Changed();
}

AlarmList AppSettingsService::Alarms()
{
    return JsonSetting::Read<AlarmList>(m_database.GetSetting(SettingKeys::Alarms));
}

void AppSettingsService::SetAlarms(const AlarmList& alarms)
{
    m_database.SetSetting(SettingKeys::Alarms, JsonSetting::Write(alarms));
    Changed();
}

BlockScreenConfig AppSettingsService::BlockScreen()
{
    return JsonSetting::Read<BlockScreenConfig>(m_database.GetSetting(SettingKeys::BlockScreenConfig));
}

void AppSettingsService::SetBlockScreen(const BlockScreenConfig& config)
{
    m_database.SetSetting(SettingKeys::BlockScreenConfig, JsonSetting::Write(config));
    Changed();
}

qv::ManualBlockConfig AppSettingsService::ManualBlock()
{
    return JsonSetting::Read<qv::ManualBlockConfig>(m_database.GetSetting(SettingKeys::ManualBlockConfig));
}

void AppSettingsService::SetManualBlock(const qv::ManualBlockConfig& config)
{
    m_database.SetSetting(SettingKeys::ManualBlockConfig, JsonSetting::Write(config));
    Changed();
}

ExclusionList AppSettingsService::Exclusions()
{
    return JsonSetting::Read<ExclusionList>(m_database.GetSetting(SettingKeys::Exclusions));
}

void AppSettingsService::SetExclusions(const ExclusionList& exclusions)
{
    m_database.SetSetting(SettingKeys::Exclusions, JsonSetting::Write(exclusions));
    Changed();
}

void AppSettingsService::SetLastPage(const QString& page)
{
    m_table.SetLastPage(page);
}

void AppSettingsService::ApplyRuntime()
{
    m_tracker.SetIdleThresholdSec(IdleThreshold::Load(m_database));
    m_engine.Load(true);
    m_continuousUse.Reload();
    m_dailyTarget.Reload();
    m_alarms.Reload();
    m_quietTime.Reload();
}

void AppSettingsService::Changed()
{
    m_messenger.Send(SettingsChangedMessage {});
}

} // namespace qv
