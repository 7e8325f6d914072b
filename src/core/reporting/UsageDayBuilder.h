#pragma once

#include "common/ActivityEvent.h"
#include "common/TimeSpan.h"
#include "reporting/AttributionMemo.h"
#include "reporting/DayWindow.h"
#include "reporting/UsageDay.h"
#include "reporting/UsageSlice.h"
#include "reporting/UsageStretch.h"

#include <QTimeZone>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

struct UsageRules;

// Turns one usage day's events into its UsageDay: seconds per item and local clock hour in every view,
// the sessions, and the first and last use. Pure; safe on any thread.
class UsageDayBuilder {
public:
    UsageDayBuilder() = delete;

    // The day of the window from the events (cut to the window and to its moment) under the rules.
    static UsageDay Build(const DayWindow& window, const std::vector<ActivityEvent>& events, const UsageRules& rules);
    // The same under the memo's rules, looking each app and title up in the memo.
    static UsageDay Build(const DayWindow& window, const std::vector<ActivityEvent>& events, AttributionMemo& memo);
    // The same with each event's facts already looked up in the memo (AttributionMemo::OfEach).
    static UsageDay Build(
        const DayWindow& window, const std::vector<AttributionMemo::EventFacts>& events, const AttributionMemo& memo);

    // The part [start, end) of the event inside [from, to) when it counts as use there: not idle, not a
    // system app, and not empty; none otherwise.
    static std::optional<std::pair<std::int64_t, std::int64_t>> CountedPiece(
        const AttributionMemo::EventFacts& entry, std::int64_t from, std::int64_t to);
    // The stretch's seconds per local clock hour in the zone. Both passes of the hour repeated when the
    // clocks go back land in one counter; the hour skipped when they go forward gets nothing.
    static UsageSlice::HourCounters SpreadOverHours(const UsageStretch& stretch, const QTimeZone& zone);
};

} // namespace qv
