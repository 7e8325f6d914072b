#include "reporting/UsageRanking.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace qv {

bool UsageRanking::OrdinalLess(const QString& a, const QString& b)
{
    const auto* left = a.utf16();
    const auto* right = b.utf16();
    return std::lexicographical_compare(left, left + a.size(), right, right + b.size());
}

std::vector<ItemSeconds> UsageRanking::Sorted(const UsageTotals::SecondsMap& seconds)
{
    std::vector<ItemSeconds> sorted;
    sorted.reserve(seconds.size());
    for (const auto& [item, value] : seconds) {
        if (value > 0) {
            sorted.push_back(ItemSeconds { .Item = item, .Seconds = value });
        }
    }
    // The kind last, only so that the order never depends on the map's.
    std::sort(sorted.begin(), sorted.end(), [](const ItemSeconds& a, const ItemSeconds& b) {
        if (a.Seconds != b.Seconds) {
            return a.Seconds > b.Seconds;
        }
        if (a.Item.Name != b.Item.Name) {
            return OrdinalLess(a.Item.Name, b.Item.Name);
        }
        return a.Item.Kind < b.Item.Kind;
    });
    return sorted;
}

std::vector<ItemSeconds> UsageRanking::Sorted(const UsageTotals::SecondsMap* seconds)
{
    if (seconds == nullptr) {
        throw std::invalid_argument("missing argument: seconds");
    }
    return Sorted(*seconds);
}

RankedUsage UsageRanking::Split(const std::vector<ItemSeconds>& sorted, int count)
{
    const std::size_t named = std::min(sorted.size(), static_cast<std::size_t>(std::max(count, 0)));
    RankedUsage ranked;
    ranked.Named.assign(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(named));
    std::int64_t other = 0;
    for (std::size_t i = named; i < sorted.size(); ++i) {
        other += sorted[i].Seconds;
    }
    ranked.OtherSec = static_cast<int>(other);
    ranked.OtherCount = static_cast<int>(sorted.size() - named);
    return ranked;
}

RankedUsage UsageRanking::ForDay(const UsageTotals::SecondsMap& seconds)
{
    const std::vector<ItemSeconds> sorted = Sorted(seconds);
    std::int64_t whole = 0;
    for (const ItemSeconds& entry : sorted) {
        whole += entry.Seconds;
    }
    int named = 0;
    std::int64_t running = 0;
    for (const ItemSeconds& entry : sorted) {
        if (named == kMostNamed
            || (named >= kFewestNamed && static_cast<double>(running) >= kNamedShare * static_cast<double>(whole))) {
            break;
        }
        running += entry.Seconds;
        ++named;
    }
    if (named < kMostNamed && sorted.size() - static_cast<std::size_t>(named) == 1) {
        ++named;
    }
    return Split(sorted, named);
}

} // namespace qv
