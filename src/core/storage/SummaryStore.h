#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <utility>

namespace qv {

class AppDatabase;
class IActivityEventStore;

// The seconds spent active, passive and idle on each finished usage day (daily_summary), recomputed
// from the timeline; and the span of Unix seconds of a usage day. Holds no state; any thread may call.
class SummaryStore {
public:
    struct DayTotals {
        std::int32_t Active = 0;
        std::int32_t Passive = 0;
        std::int32_t Idle = 0;

        bool operator==(const DayTotals&) const = default;
        // "DayTotals { Active = 1, Passive = 2, Idle = 3 }"
        QString toString() const;
    };

    SummaryStore(AppDatabase& database, IActivityEventStore& events);

    // (start, end) in Unix seconds: 05:00 local time on the day and on the next date; 24 hours long,
    // or 23 or 25 across a clock change.
    static std::pair<std::int64_t, std::int64_t> LocalDayToUtcWindow(const QDate& day, const QTimeZone& zone);
    // The day's seconds per state from the timeline (unsaved and growing stretches included), each
    // stretch clipped to the day. Reads only; throws on a failed read.
    static DayTotals Compute(IActivityEventStore& events, const QDate& day, const QTimeZone& zone);
    // Computes the day and writes its row (replacing an earlier one). A failed read throws; a failed
    // write raises SaveFailed and gives false.
    bool RecomputeDay(const QDate& day, const QTimeZone& zone);

private:
    AppDatabase& m_database;
    IActivityEventStore& m_events;
};

} // namespace qv
