#include "locking/AlarmLimit.h"

#include "alarms/AlarmConfig.h"

namespace qv {

AlarmLimit AlarmLimit::From(const AlarmConfig& baseline, int today)
{
    if (!StillRings(baseline, today)) {
        return None();
    }
    AlarmLimit limit;
    if (baseline.Repeat) {
        limit.KeptDays.insert(baseline.Days.cbegin(), baseline.Days.cend());
    } else if (baseline.OnceOn) {
        limit.KeptDays.insert(WeekdayOf(DayNumber(*baseline.OnceOn)));
    }
    limit.WarnRestrict = WarnRestrictLimit::From(baseline.WarnRestrict, baseline.RemindAgain);
    limit.CanDisable = false;
    limit.CanDelete = false;
    limit.CanStopRepeating = !baseline.Repeat;
    limit.CanPickWarning = !baseline.WarnRestrict.RestrictEnabled;
    limit.CanMoveFreely = false;
    limit.OnceOn = baseline.Repeat ? std::nullopt : baseline.OnceOn;
    return limit;
}

const AlarmLimit& AlarmLimit::None()
{
    static const AlarmLimit none;
    return none;
}

bool AlarmLimit::StillRings(const AlarmConfig& baseline, int today)
{
    if (!baseline.Enabled || !(baseline.WarnRestrict.WarnEnabled || baseline.WarnRestrict.RestrictEnabled)) {
        return false;
    }
    if (baseline.Repeat) {
        return !baseline.Days.isEmpty();
    }
    return baseline.OnceOn && baseline.OnceOn->isValid() && DayNumber(*baseline.OnceOn) >= today;
}

int AlarmLimit::DayNumber(const QDate& date)
{
    static const qint64 firstDay = QDate(1, 1, 1).toJulianDay();
    return int(date.toJulianDay() - firstDay);
}

DayOfWeek AlarmLimit::WeekdayOf(int dayNumber)
{
    return static_cast<DayOfWeek>((dayNumber + 1) % 7);
}

} // namespace qv
