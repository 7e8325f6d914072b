#include "common/WallClock.h"

#include <QList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qv {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDayStartSeconds = std::int64_t { WallClock::kDayStartHour } * 3600;
// Wider than any UTC offset a zone has ever had, so every instant that can show a given wall-clock
// time lies within this distance of it.
constexpr std::int64_t kOffsetReach = std::int64_t { 26 } * 3600;
// How far back a gap is searched for a valid local time; real gaps are at most a day long.
constexpr int kGapStepLimit = 3 * 24 * 60;

void requireZone(const QTimeZone& zone)
{
    if (!zone.isValid()) {
        throw std::invalid_argument("missing argument: zone");
    }
}

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

QDateTime utcAt(std::int64_t unixSeconds)
{
    return QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC);
}

int offsetAt(const QTimeZone& zone, std::int64_t unixSeconds)
{
    return zone.offsetFromUtc(utcAt(unixSeconds));
}

const QDate& epochDate()
{
    static const QDate date(1970, 1, 1);
    return date;
}

// The wall-clock time as seconds counted like Unix seconds, as though the zone were UTC.
std::int64_t wallSeconds(QDate date, QTime time)
{
    return epochDate().daysTo(date) * kSecondsPerDay + time.msecsSinceStartOfDay() / 1000;
}

// The instant that shows the wall-clock time `wall` in the zone, if any: the later of two when the
// time occurs twice, none when it lies in a gap.
std::optional<std::int64_t> resolve(const QTimeZone& zone, std::int64_t wall)
{
    // Every offset in force near the wall-clock time is a candidate; a candidate is a solution when
    // the zone really has that offset at the instant it gives.
    std::vector<int> offsets { offsetAt(zone, wall - kOffsetReach) };
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetDataList transitions
            = zone.transitions(utcAt(wall - kOffsetReach), utcAt(wall + kOffsetReach));
        for (const QTimeZone::OffsetData& transition : transitions) {
            offsets.push_back(transition.offsetFromUtc);
        }
    }
    std::optional<std::int64_t> best;
    for (const int offset : offsets) {
        const std::int64_t instant = wall - offset;
        if (offsetAt(zone, instant) == offset && (!best || instant > *best)) {
            best = instant;
        }
    }
    return best;
}

} // namespace

QDate WallClock::DayOf(const QDateTime& moment, const QTimeZone& zone)
{
    requireZone(zone);
    if (!moment.isValid()) {
        throw std::invalid_argument("missing argument: moment");
    }
    const std::int64_t ms = moment.toMSecsSinceEpoch();
    const std::int64_t offset = offsetAt(zone, floorDiv(ms, 1000));
    const std::int64_t localMs = ms + offset * 1000 - kDayStartSeconds * 1000;
    return epochDate().addDays(floorDiv(localMs, kSecondsPerDay * 1000));
}

QDate WallClock::DayOf(std::int64_t unixSeconds, const QTimeZone& zone)
{
    requireZone(zone);
    const std::int64_t local = unixSeconds + offsetAt(zone, unixSeconds) - kDayStartSeconds;
    return epochDate().addDays(floorDiv(local, kSecondsPerDay));
}

std::int64_t WallClock::StartOfDay(QDate day, const QTimeZone& zone)
{
    return ToUtcSeconds(day, QTime(kDayStartHour, 0), zone);
}

std::int64_t WallClock::ClockOnDay(QDate day, QTime clockTime, const QTimeZone& zone)
{
    if (!clockTime.isValid()) {
        throw std::invalid_argument("missing argument: clock time");
    }
    const QDate date = clockTime < QTime(kDayStartHour, 0) ? day.addDays(1) : day;
    return ToUtcSeconds(date, clockTime, zone);
}

TimeSpan WallClock::SinceDayStart(QTime clockTime)
{
    if (!clockTime.isValid()) {
        throw std::invalid_argument("missing argument: clock time");
    }
    const std::chrono::milliseconds sinceMidnight { clockTime.msecsSinceStartOfDay() };
    const std::chrono::hours dayStart { kDayStartHour };
    return sinceMidnight >= dayStart ? TimeSpan(sinceMidnight - dayStart)
                                     : TimeSpan(sinceMidnight + std::chrono::hours(24) - dayStart);
}

std::int64_t WallClock::ToUtcSeconds(QDate date, QTime time, const QTimeZone& zone)
{
    requireZone(zone);
    if (!date.isValid() || !time.isValid()) {
        throw std::invalid_argument("missing argument: local date-time");
    }
    const std::int64_t wall = wallSeconds(date, time);
    if (const auto instant = resolve(zone, wall)) {
        return *instant;
    }
    // In a gap: step back a minute at a time to a valid local time and use the offset in force
    // there, which is the offset before the jump.
    for (int step = 1; step <= kGapStepLimit; ++step) {
        if (const auto earlier = resolve(zone, wall - step * std::int64_t { 60 })) {
            return wall - offsetAt(zone, *earlier);
        }
    }
    // Unreachable with real zone data; the zone's standard offset is the only sensible answer left.
    return wall - zone.standardTimeOffset(utcAt(wall));
}

std::int64_t WallClock::ToUtcSeconds(const QDateTime& local, const QTimeZone& zone)
{
    if (!local.isValid()) {
        requireZone(zone);
        throw std::invalid_argument("missing argument: local date-time");
    }
    return ToUtcSeconds(local.date(), local.time(), zone);
}

bool WallClock::CountHolds(QDate stored, QDate today)
{
    return stored.isValid() && today.isValid() && stored >= today;
}

QDate WallClock::CountDay(QDate stored, QDate today)
{
    return CountHolds(stored, today) ? stored : today;
}

} // namespace qv
