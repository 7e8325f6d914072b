#pragma once

#include "common/TimeSpan.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <cstdint>

namespace qv {

// Every conversion between Unix seconds, local clock times and usage days. A usage day is a calendar
// date and runs from 05:00 local time on that date to 05:00 local time on the next; its window is
// 24 hours long, or 23 or 25 (23.5 or 24.5 in a zone with a half-hour shift) across a clock change.
//
// Local times are resolved in the given zone through Qt's time-zone data:
// - a local time in a gap (skipped when the clocks go forward) takes the offset in force before the
//   jump, so on a night that jumps from 02:00 to 03:00, 02:30 is the same instant as 03:30;
// - a local time that occurs twice (when the clocks go back) is taken as standard time, that is, the
//   second occurrence, after the clocks went back.
//
// Pure and free of shared state; callable from any thread. An invalid zone (the "missing zone")
// throws std::invalid_argument naming "zone"; an invalid date, time or moment throws
// std::invalid_argument naming it as well.
class WallClock {
public:
    WallClock() = delete;

    static constexpr int kDayStartHour = 5;

    // The usage day of a moment in the zone: the local date of (local date-time - 5 hours).
    static QDate DayOf(const QDateTime& moment, const QTimeZone& zone);
    static QDate DayOf(std::int64_t unixSeconds, const QTimeZone& zone);

    // Unix seconds of 05:00 local time on the day's date.
    static std::int64_t StartOfDay(QDate day, const QTimeZone& zone);

    // Unix seconds of a clock time within the usage day: a time before 05:00 falls on the next
    // calendar date, a time at or after 05:00 on the day's own date.
    static std::int64_t ClockOnDay(QDate day, QTime clockTime, const QTimeZone& zone);

    // Time from the day's 05:00 to the clock time: 05:00 gives 0, 02:00 gives 21 hours.
    static TimeSpan SinceDayStart(QTime clockTime);

    // Unix seconds of a wall-clock time in the zone; any fraction of a second is dropped.
    static std::int64_t ToUtcSeconds(QDate date, QTime time, const QTimeZone& zone);
    // Takes the date-time's own date and time fields as the wall-clock time, whatever zone or offset
    // it carries.
    static std::int64_t ToUtcSeconds(const QDateTime& local, const QTimeZone& zone);

    // Whether a per-day count stored under the usage day `stored` still holds on the usage day `today`.
    // Only a usage day that moves forward past the stored one starts a new count: a day that goes
    // backwards (a zone further west, a clock set back) is not a new day, so a stored day later than
    // today keeps its count until today passes it. An invalid stored day (none, unreadable) holds none.
    static bool CountHolds(QDate stored, QDate today);
    // The usage day to store a count spent on `today` under: the stored day while its count holds,
    // else today.
    static QDate CountDay(QDate stored, QDate today);
};

} // namespace qv
