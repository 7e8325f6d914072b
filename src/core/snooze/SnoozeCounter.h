#pragma once

#include "guard/SnoozeConfig.h"
#include "snooze/SnoozeCounts.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <mutex>

namespace qv {

class AppDatabase;
class IClock;

// The day's snoozes per schedule id ("rule.<id>.warn", "daily.block", ...), kept in the settings
// "snooze_budget_used_day" (the usage day the counts belong to) and "snooze_counts" (the counts as a
// JSON object). Counts of another day are never read: a stored day that is not today reads as no
// snoozes, and the next Spend overwrites both settings. One instance is shared by the rule engine (tick
// thread) and the monitors (UI thread); it never calls back into its callers.
class SnoozeCounter {
public:
    SnoozeCounter(AppDatabase& database, const IClock& clock);

    // The offer of a schedule: Enabled from the config, the given minutes (a warning's snooze may be
    // shorter than configured), Remaining = the config's Max minus today's count, not below 0.
    SnoozeOffer Offer(const QString& scheduleId, const SnoozeConfig& config, int minutes);

    // Adds one snooze to the id's count for today and stores today's key and all counts. Does not check
    // the budget: callers spend only after the user took an offered snooze. Never throws a write error.
    void Spend(const QString& scheduleId);

    // Whether the stored day is today's usage day (ordinal comparison of the day keys).
    bool IsToday();

private:
    QString TodayKey() const;
    // Today's counts; empty when the stored day is another day or the stored map is unreadable.
    SnoozeCounts TodayCounts(const QString& todayKey);

    AppDatabase& m_database;
    const IClock& m_clock;
    std::mutex m_mutex; // makes each Offer and Spend atomic (the settings themselves are the state)
};

} // namespace qv
