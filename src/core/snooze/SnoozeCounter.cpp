#include "snooze/SnoozeCounter.h"

#include "common/TimeProviderExtensions.h"
#include "common/WallClock.h"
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

QDate SnoozeCounter::StoredDay() const
{
    return DayKey::TryParse(m_database.GetSetting(SettingKeys::SnoozeBudgetUsedDay));
}

SnoozeCounts SnoozeCounter::CountsHolding(const QDate& storedDay, const QDate& today)
{
    if (!WallClock::CountHolds(storedDay, today)) {
        return {};
    }
    return JsonSetting::Read<SnoozeCounts>(m_database.GetSetting(SettingKeys::SnoozeCounts));
}

SnoozeOffer SnoozeCounter::Offer(const QString& scheduleId, const SnoozeConfig& config, int minutes)
{
    const std::lock_guard lock(m_mutex);
    const int used = CountsHolding(StoredDay(), TimeProviderExtensions::Today(m_clock)).value(scheduleId);
    return SnoozeOffer { .Enabled = config.Enabled, .Minutes = minutes, .Remaining = std::max(0, config.Max() - used) };
}

void SnoozeCounter::Spend(const QString& scheduleId)
{
    const std::lock_guard lock(m_mutex);
    const QDate today = TimeProviderExtensions::Today(m_clock);
    const QDate storedDay = StoredDay();
    SnoozeCounts counts = CountsHolding(storedDay, today);
    counts.set(scheduleId, counts.value(scheduleId) + 1);
    m_database.SetSetting(SettingKeys::SnoozeBudgetUsedDay, DayKey::Of(WallClock::CountDay(storedDay, today)));
    m_database.SetSetting(SettingKeys::SnoozeCounts, JsonSetting::Write(counts));
}

bool SnoozeCounter::IsToday()
{
    const std::lock_guard lock(m_mutex);
    return WallClock::CountHolds(StoredDay(), TimeProviderExtensions::Today(m_clock));
}

} // namespace qv
