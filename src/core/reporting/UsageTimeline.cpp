#include "reporting/UsageTimeline.h"

#include "reporting/UsageItemHash.h"
#include "usage/UsageAttribution.h"

#include <algorithm>
#include <unordered_map>

namespace qv {

namespace {

std::vector<UsageBlock> mergeBlocks(std::vector<UsageBlock> blocks)
{
    const auto byStart = [](const UsageBlock& a, const UsageBlock& b) { return a.StartTs < b.StartTs; };
    // The stretches of a day come in order of their start, so the sort is mostly not needed.
    if (!std::is_sorted(blocks.begin(), blocks.end(), byStart)) {
        std::stable_sort(blocks.begin(), blocks.end(), byStart);
    }
    std::vector<UsageBlock> result;
    result.reserve(blocks.size());
    std::unordered_map<UsageItem, std::size_t, UsageItemHash> lastOf; // item -> its last block in result
    lastOf.reserve(std::min<std::size_t>(blocks.size(), 512));
    for (UsageBlock& block : blocks) {
        // One look-up per block: the item's entry is made here when it is new, and only moved on when
        // the block starts a new stretch of it.
        const auto [last, isNew] = lastOf.try_emplace(block.Item, result.size());
        if (!isNew) {
            UsageBlock& previous = result[last->second];
            if (block.StartTs - previous.EndTs <= UsageTimeline::kJoinGapSec) {
                previous.EndTs = std::max(previous.EndTs, block.EndTs);
                continue;
            }
            last->second = result.size();
        }
        result.push_back(std::move(block));
    }
    return result;
}

template <typename Stretches> std::vector<UsageBlock> blocksOf(const Stretches& stretches, UsageFilter filter)
{
    std::vector<UsageBlock> blocks;
    if constexpr (requires { stretches.size(); }) {
        blocks.reserve(stretches.size());
    }
    for (const UsageStretch& stretch : stretches) {
        if (std::optional<UsageBlock> block = stretch.In(filter)) {
            blocks.push_back(std::move(*block));
        }
    }
    return blocks;
}

} // namespace

CountedStretches UsageTimeline::Counted(
    const std::vector<ActivityEvent>& events, const DayWindow& window, const UsageRules& rules)
{
    return CountedStretches(events, window, rules);
}

int UsageTimeline::CountedTotal(const std::vector<ActivityEvent>& events, const DayWindow& window)
{
    const std::int64_t limit = std::min(window.NowTs, window.EndTs);
    std::int64_t total = 0;
    for (const ActivityEvent& e : events) {
        const std::int64_t start = std::max(e.StartTs, window.StartTs);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, limit);
        if (end > start && UsageAttribution::IsCounted(e)) {
            total += end - start;
        }
    }
    return static_cast<int>(total);
}

std::vector<UsageBlock> UsageTimeline::Merged(const std::vector<UsageStretch>& stretches, UsageFilter filter)
{
    return mergeBlocks(blocksOf(stretches, filter));
}

std::vector<UsageBlock> UsageTimeline::Merged(const CountedStretches& stretches, UsageFilter filter)
{
    return mergeBlocks(blocksOf(stretches, filter));
}

std::vector<UsageBlock> UsageTimeline::RunAround(
    const std::vector<UsageBlock>& blocks, const UsageBlock& block, std::int64_t gapSec)
{
    std::vector<UsageBlock> same;
    std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(same),
        [&block](const UsageBlock& b) { return b.Item == block.Item; });
    std::stable_sort(
        same.begin(), same.end(), [](const UsageBlock& a, const UsageBlock& b) { return a.StartTs < b.StartTs; });
    const auto found = std::find(same.begin(), same.end(), block);
    if (found == same.end()) {
        return { block };
    }
    auto first = found;
    while (first != same.begin() && first->StartTs - std::prev(first)->EndTs <= gapSec) {
        --first;
    }
    auto last = found;
    while (std::next(last) != same.end() && std::next(last)->StartTs - last->EndTs <= gapSec) {
        ++last;
    }
    return { first, std::next(last) };
}

} // namespace qv
