#include "reporting/UsageDayBuilder.h"

#include "reporting/AttributionMemo.h"
#include "reporting/CountedStretches.h"
#include "reporting/SessionBuilder.h"
#include "reporting/UsageTimeline.h"
#include "reporting/ZoneOffsets.h"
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
constexpr auto kFilters = AttributionMemo::kViews;

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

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

// One counted stretch's counters in each view; a null entry for a view that leaves it out.
using Targets = std::array<UsageSlice::HourCounters*, kFilters.size()>;

// As spread, adding each hour's piece straight into the targets.
void spreadInto(std::int64_t start, std::int64_t end, const ZoneOffsets& offsets, const Targets& targets)
{
    for (std::int64_t t = start; t < end;) {
        const std::int64_t local = t + offsets.At(t);
        const std::int64_t intoHour = local - floorDiv(local, kSecondsPerHour) * kSecondsPerHour;
        const auto hour
            = static_cast<std::size_t>(floorDiv(local, kSecondsPerHour) - floorDiv(local, kSecondsPerDay) * 24);
        const std::int64_t piece = std::min(kSecondsPerHour - intoHour, end - t);
        for (UsageSlice::HourCounters* counters : targets) {
            if (counters != nullptr) {
                (*counters)[hour] += static_cast<int>(piece);
            }
        }
        t += piece;
    }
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
    // The memo holds the rules without owning them; they outlive this call.
    AttributionMemo memo(std::shared_ptr<const UsageRules>(std::shared_ptr<const UsageRules>(), &rules));
    return Build(window, events, memo);
}

UsageDay UsageDayBuilder::Build(
    const DayWindow& window, const std::vector<ActivityEvent>& events, AttributionMemo& memo)
{
    return Build(window, memo.OfEach(events), memo);
}

UsageDay UsageDayBuilder::Build(
    const DayWindow& window, const std::vector<AttributionMemo::EventFacts>& events, const AttributionMemo& memo)
{
    const ZoneOffsets offsets(window.Zone, window.StartTs, window.EndTs);
    // Per view, the entry of each item the day meets, and by the memo's item id the place of an item's
    // entry there (-1 when the day does not meet it): items are found by number, never by hashing their
    // names. A first walk places the items, so that each view's list is made once at its size.
    const std::size_t itemCount = memo.ItemCount();
    std::vector<int> places;
    std::array<std::size_t, kFilters.size()> sizes {};
    // As UsageTimeline::Counted: each event cut to the window and its moment, kept when it counts.
    const std::int64_t to = std::min(window.NowTs, window.EndTs);
    for (const AttributionMemo::EventFacts& entry : events) {
        if (!CountedPiece(entry, window.StartTs, to)) {
            continue;
        }
        if (places.empty()) {
            places.assign(kFilters.size() * itemCount, -1);
        }
        for (std::size_t view = 0; view < kFilters.size(); ++view) {
            const int id = entry.PairFacts->Items[view];
            if (id != AttributionMemo::kNoItem) {
                int& place = places[view * itemCount + static_cast<std::size_t>(id)];
                if (place < 0) {
                    place = static_cast<int>(sizes[view]++);
                }
            }
        }
    }
    std::array<std::vector<UsageSlice::Entry>, kFilters.size()> entries;
    for (std::size_t view = 0; view < kFilters.size() && !places.empty(); ++view) {
        entries[view].resize(sizes[view]);
        for (std::size_t id = 0; id < itemCount; ++id) {
            if (const int place = places[view * itemCount + id]; place >= 0) {
                entries[view][static_cast<std::size_t>(place)].Item = memo.Item(static_cast<int>(id));
            }
        }
    }

    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    std::int64_t latest = std::numeric_limits<std::int64_t>::min();
    for (const AttributionMemo::EventFacts& entry : events) {
        const std::optional<std::pair<std::int64_t, std::int64_t>> piece = CountedPiece(entry, window.StartTs, to);
        if (!piece) {
            continue;
        }
        const auto [start, end] = *piece;
        Targets targets {};
        for (std::size_t view = 0; view < kFilters.size(); ++view) {
            const int id = entry.PairFacts->Items[view];
            if (id != AttributionMemo::kNoItem) {
                const int place = places[view * itemCount + static_cast<std::size_t>(id)];
                targets[view] = &entries[view][static_cast<std::size_t>(place)].Hours;
            }
        }
        spreadInto(start, end, offsets, targets);
        earliest = std::min(earliest, start);
        latest = std::max(latest, end);
    }

    UsageDay::SliceMap slices;
    for (std::size_t view = 0; view < kFilters.size(); ++view) {
        slices.emplace(kFilters[view], UsageSlice(std::move(entries[view])));
    }

    const SessionBuilder::Shape sessions = SessionBuilder::ShapeOf(events, window.StartTs, window.EndTs, window.NowTs);

    std::optional<UseSpan> span;
    if (earliest <= latest) {
        span = UseSpan { .First = clockOf(earliest, window, offsets), .Last = clockOf(latest, window, offsets) };
    }
    return UsageDay(window.Day, std::move(slices), sessions.Count, sessions.LongestSec, span);
}

std::optional<std::pair<std::int64_t, std::int64_t>> UsageDayBuilder::CountedPiece(
    const AttributionMemo::EventFacts& entry, std::int64_t from, std::int64_t to)
{
    const ActivityEvent& e = *entry.Event;
    const std::int64_t start = std::max(e.StartTs, from);
    const std::int64_t end = std::min(e.StartTs + e.DurationSec, to);
    if (end <= start || (e.State != ActivityState::Active && e.State != ActivityState::Passive)
        || entry.PairFacts->SystemApp) {
        return std::nullopt;
    }
    return std::pair(start, end);
}

UsageSlice::HourCounters UsageDayBuilder::SpreadOverHours(const UsageStretch& stretch, const QTimeZone& zone)
{
    return spread(stretch.StartTs, stretch.EndTs, ZoneOffsets(zone, stretch.StartTs, stretch.EndTs));
}

} // namespace qv
