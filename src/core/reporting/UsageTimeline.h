#pragma once

#include "common/ActivityEvent.h"
#include "reporting/CountedStretches.h"
#include "reporting/DayWindow.h"
#include "reporting/UsageBlock.h"
#include "reporting/UsageStretch.h"
#include "usage/UsageFilter.h"

#include <cstdint>
#include <vector>

namespace qv {

struct UsageRules;

// The steps every report shares: keep of a day's events what counts as use, cut to the day and to
// the moment, and merge the pieces into the rows of the day timeline. Stateless; safe on any thread.
class UsageTimeline {
public:
    UsageTimeline() = delete;

    // Two blocks of one item this close (end to start, in seconds) or closer join into one.
    static constexpr std::int64_t kJoinGapSec = 90;

    // The counted pieces of the events, each cut to [StartTs, min(NowTs, EndTs)] and attributed under
    // the rules, produced lazily in the order of the events. Events that leave nothing inside or do not
    // count as use are skipped. The events and rules must outlive the sequence.
    static CountedStretches Counted(
        const std::vector<ActivityEvent>& events, const DayWindow& window, const UsageRules& rules);
    static CountedStretches Counted(std::vector<ActivityEvent>&&, const DayWindow&, const UsageRules&) = delete;

    // The counted seconds of the events inside [StartTs, min(NowTs, EndTs)]; no attribution needed.
    static int CountedTotal(const std::vector<ActivityEvent>& events, const DayWindow& window);

    // The timeline rows in the view: the pieces as blocks ordered by start (ties keep their order),
    // each item's blocks joined where one starts at most 90 seconds after the previous one ends.
    static std::vector<UsageBlock> Merged(const std::vector<UsageStretch>& stretches, UsageFilter filter);
    static std::vector<UsageBlock> Merged(const CountedStretches& stretches, UsageFilter filter);

    // The contiguous run of the block's item around the block: its blocks in start order, extended
    // backwards and forwards while the gap to the neighbour is at most gapSec. A block that is not in
    // the list gives a list of just that block.
    static std::vector<UsageBlock> RunAround(
        const std::vector<UsageBlock>& blocks, const UsageBlock& block, std::int64_t gapSec);
};

} // namespace qv
