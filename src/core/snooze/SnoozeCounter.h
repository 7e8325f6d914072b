#pragma once

#include "guard/SnoozeConfig.h"
#include "snooze/SnoozeCounts.h"
#include "snooze/SnoozeOffer.h"

#include <QDate>
#include <QString>
#include <mutex>

namespace qv {

class AppDatabase;
class IClock;

// The day's snoozes per schedule id ("rule.<id>.warn", "daily.block", ...), kept in the settings
// "snooze_budget_used_day" (the usage day the counts belong to) and "snooze_counts" (the counts as a
// JSON object). The counts hold until the usage day moves forward past the stored day: an earlier usage
// day (a zone further west) still reads them and a Spend then keeps the stored day; once today is past
// it, they read as no snoozes and the next Spend overwrites both settings. One instance is shared by the rule engine
// (tick thread) and the monitors (UI thread); it never calls back into its callers.
class SnoozeCounter {
public:
    SnoozeCounter(AppDatabase& database, const IClock& clock);

    // The offer of a schedule: Enabled from the config, the given minutes (a warning's snooze may be
    // shorter than configured), Remaining = the config's Max minus today's count, not below 0.
    SnoozeOffer Offer(const QString& scheduleId, const SnoozeConfig& config, int minutes);

    // Adds one snooze to the id's count and stores all counts under the day they hold for (today, or the
    // stored later day). Does not check
    // the budget: callers spend only after the user took an offered snooze. Never throws a write error.
    void Spend(const QString& scheduleId);

    // Whether the stored counts hold today: the stored day is today's usage day or a later one.
    bool IsToday();

private:
    // The stored day; invalid when missing or unreadable.
    QDate StoredDay() const;
    // The stored counts while they hold today; empty when the stored day is past or the map unreadable.
    SnoozeCounts CountsHolding(const QDate& storedDay, const QDate& today);

    AppDatabase& m_database;
    const IClock& m_clock;
    std::mutex m_mutex; // makes each Offer and Spend atomic (the settings themselves are the state)
};

} // namespace qv
