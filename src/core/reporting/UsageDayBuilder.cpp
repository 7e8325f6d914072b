#include "reporting/UsageDayBuilder.h"

#include "reporting/CountedStretches.h"
#include "reporting/SessionBuilder.h"
#include "reporting/SessionTotals.h"
#include "reporting/UsageTimeline.h"
#include "usage/UsageAttribution.h"
#include "usage/UsageRules.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace qv {

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::array<UsageFilter, 4> kFilters { UsageFilter::All, UsageFilter::Websites, UsageFilter::Apps,
    UsageFilter::RuleApps };

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

QDateTime utcAt(std::int64_t unixSeconds)
{
    return QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc());
}

// The zone's UTC offsets over a span of time, looked up without asking the zone again: a day has at
// most a few transitions, and asking the zone for every piece of every stretch would dominate a build.
class ZoneOffsets {
public:
    ZoneOffsets(const QTimeZone& zone, std::int64_t from, std::int64_t to)
        : m_base(zone.offsetFromUtc(utcAt(from)))
    {
        if (zone.hasTransitions() && to > from) {
            for (const QTimeZone::OffsetData& data : zone.transitions(utcAt(from), utcAt(to))) {
                m_transitions.emplace_back(data.atUtc.toSecsSinceEpoch(), data.offsetFromUtc);
            }
        }
    }

    // The offset in force at the moment; moments before the span take the offset at its start.
    std::int64_t At(std::int64_t moment) const
    {
        std::int64_t offset = m_base;
        for (const auto& [atUtc, after] : m_transitions) {
            if (atUtc > moment) {
                break;
            }
            offset = after;
        }
        return offset;
    }

private:
    std::int64_t m_base;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_transitions; // (instant, offset from then on)
};

UsageSlice::HourCounters spread(std::int64_t start, std::int64_t end, const ZoneOffsets& offsets)
{
    UsageSlice::HourCounters hours {};
    for (std::int64_t t = start; t < end;) {
        const std::int64_t local = t + offsets.At(t);
        const std::int64_t intoHour = local - floorDiv(local, kSecondsPerHour) * kSecondsPerHour;
        const std::int64_t hour = floorDiv(local, kSecondsPerHour) - floorDiv(local, kSecondsPerDay) * 24;
        const std::int64_t piece = std::min(kSecondsPerHour - intoHour, end - t);
        hours[static_cast<std::size_t>(hour)] += static_cast<int>(piece);
        t += piece;
    }
    return hours;
}

TimeSpan clockOf(std::int64_t moment, const DayWindow& window, const ZoneOffsets& offsets)
{
    static const QDate epoch(1970, 1, 1);
    const std::int64_t local = moment + offsets.At(moment);
    const std::int64_t midnight = epoch.daysTo(window.Day) * kSecondsPerDay;
    return std::chrono::seconds(local - midnight);
}

} // namespace

UsageDay UsageDayBuilder::Build(
    const DayWindow& window, const std::vector<ActivityEvent>& events, const UsageRules& rules)
{
    const ZoneOffsets offsets(window.Zone, window.StartTs, window.EndTs);
    std::array<UsageSlice::HoursMap, kFilters.size()> hours;
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    bool counted = false;
    for (const UsageStretch& stretch : UsageTimeline::Counted(events, window, rules)) {
        const UsageSlice::HourCounters spreadHours = spread(stretch.StartTs, stretch.EndTs, offsets);
        for (std::size_t view = 0; view < kFilters.size(); ++view) {
            if (const std::optional<UsageItem> item = UsageAttribution::In(stretch.Attribution, kFilters[view])) {
                AddHours(HoursOf(hours[view], *item), spreadHours);
            }
        }
        earliest = std::min(earliest, stretch.StartTs);
        latest = std::max(latest, stretch.EndTs);
        counted = true;
    }

    UsageDay::SliceMap slices;
    for (std::size_t view = 0; view < kFilters.size(); ++view) {
        slices.emplace(kFilters[view], UsageSlice(std::move(hours[view])));
    }

    static const QStringList noSites;
    const std::vector<UseSession> sessions = SessionBuilder::Build(
        events, window.StartTs, window.EndTs, window.NowTs, rules.Sites ? *rules.Sites : noSites);

    std::optional<UseSpan> span;
    if (counted) {
        span = UseSpan { .First = clockOf(earliest, window, offsets), .Last = clockOf(latest, window, offsets) };
    }
    return UsageDay(
        window.Day, std::move(slices), static_cast<int>(sessions.size()), SessionTotals::Longest(sessions), span);
}

UsageSlice::HourCounters UsageDayBuilder::SpreadOverHours(const UsageStretch& stretch, const QTimeZone& zone)
{
    return spread(stretch.StartTs, stretch.EndTs, ZoneOffsets(zone, stretch.StartTs, stretch.EndTs));
}

UsageSlice::HourCounters& UsageDayBuilder::HoursOf(UsageSlice::HoursMap& map, const UsageItem& item)
{
    return map.try_emplace(item, UsageSlice::HourCounters {}).first->second;
}

void UsageDayBuilder::AddHours(UsageSlice::HourCounters& target, const UsageSlice::HourCounters& source)
{
    for (std::size_t hour = 0; hour < target.size(); ++hour) {
        target[hour] += source[hour];
    }
}

TimeSpan UsageDayBuilder::ClockOf(std::int64_t moment, const DayWindow& window)
{
    return clockOf(moment, window, ZoneOffsets(window.Zone, moment, moment));
}

} // namespace qv
