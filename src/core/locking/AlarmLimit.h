#pragma once

#include "alarms/DayOfWeek.h"
#include "locking/WarnRestrictLimit.h"

#include <QDate>
#include <optional>
#include <set>

namespace qv {

struct AlarmConfig;

// What a locked alarm still allows while it still rings: it stays on, repeating and blocking, keeps
// its days and its blocked window, and may not be deleted.
//
// Days are given as day numbers: 0 is Monday 1 January of the year 1 (proleptic Gregorian), counting
// one a day.
struct AlarmLimit {
    // Weekdays that must stay selected.
    std::set<DayOfWeek> KeptDays;
    WarnRestrictLimit WarnRestrict;
    bool CanDisable = true;
    bool CanDelete = true;
    bool CanStopRepeating = true;
    // The alarm may be changed from blocking to warning only.
    bool CanPickWarning = true;
    // Its times may move in any direction; when false a move must keep the blocked window
    // (AlarmConfig::CanStartAt and CanEndAt).
    bool CanMoveFreely = true;
    // The one-time date of the baseline, or none.
    std::optional<QDate> OnceOn;

    // today: the day number of the current usage day. An alarm that no longer rings binds nothing.
    static AlarmLimit From(const AlarmConfig& baseline, int today);
    static const AlarmLimit& None();

    // Whether the alarm still rings: it is on, warns or blocks, and either repeats on at least one day
    // or rings once on a day numbered today or later.
    static bool StillRings(const AlarmConfig& baseline, int today);

    // The day number of a date.
    static int DayNumber(const QDate& date);
    // The weekday of a day number: (day number + 1) mod 7 with Sunday as 0.
    static DayOfWeek WeekdayOf(int dayNumber);

    bool operator==(const AlarmLimit&) const = default;
};

} // namespace qv
