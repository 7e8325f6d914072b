#include "snooze/SnoozeCounter.h"

#include "common/TimeProviderExtensions.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"

#include <algorithm>

namespace qv {

SnoozeCounter::SnoozeCounter(AppDatabase& database, const IClock& clock)
    : m_database(database)
    , m_clock(clock)
{
}

QString SnoozeCounter::TodayKey() const { return DayKey::Of(TimeProviderExtensions::Today(m_clock)); }

SnoozeCounts SnoozeCounter::TodayCounts(const QString& todayKey)
{
    const QString storedDay = m_database.GetSetting(SettingKeys::SnoozeBudgetUsedDay);
    if (storedDay.isNull() || storedDay != todayKey) {
        return {};
    }
    return JsonSetting::Read<SnoozeCounts>(m_database.GetSetting(SettingKeys::SnoozeCounts));
}

SnoozeOffer SnoozeCounter::Offer(const QString& scheduleId, const SnoozeConfig& config, int minutes)
{
    const std::lock_guard lock(m_mutex);
    const int used = TodayCounts(TodayKey()).value(scheduleId);
    return SnoozeOffer { .Enabled = config.Enabled, .Minutes = minutes, .Remaining = std::max(0, config.Max() - used) };
}

void SnoozeCounter::Spend(const QString& scheduleId)
{
    const std::lock_guard lock(m_mutex);
    const QString today = TodayKey();
    SnoozeCounts counts = TodayCounts(today);
    counts.set(scheduleId, counts.value(scheduleId) + 1);
    m_database.SetSetting(SettingKeys::SnoozeBudgetUsedDay, today);
    m_database.SetSetting(SettingKeys::SnoozeCounts, JsonSetting::Write(counts));
}

bool SnoozeCounter::IsToday()
{
    const std::lock_guard lock(m_mutex);
    const QString storedDay = m_database.GetSetting(SettingKeys::SnoozeBudgetUsedDay);
    return !storedDay.isNull() && storedDay == TodayKey();
}

} // namespace qv
