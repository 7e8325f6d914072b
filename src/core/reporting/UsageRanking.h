#pragma once

#include "reporting/ItemSeconds.h"
#include "reporting/RankedUsage.h"
#include "reporting/UsageTotals.h"

#include <QString>
#include <cstddef>
#include <vector>

namespace qv {

// Sorts items by their seconds and cuts a ranking into named items and the rest. Pure; safe on any
// thread.
class UsageRanking {
public:
    UsageRanking() = delete;

    // A day ranking names at most this many items, and at least this many when there are.
    static constexpr int kMostNamed = 10;
    static constexpr int kFewestNamed = 5;
    // Once the named items hold this share of the whole, the rest is gathered.
    static constexpr double kNamedShare = 0.9;

    // The items with more than 0 seconds, most first; equal seconds by name in ordinal UTF-16 order
    // (letter case counts, so "Zoom" comes before "chrome"). The pointer form throws
    // std::invalid_argument naming "seconds" for a missing map.
    static std::vector<ItemSeconds> Sorted(const UsageTotals::SecondsMap& seconds);
    static std::vector<ItemSeconds> Sorted(const UsageTotals::SecondsMap* seconds);

    // The first count items named (all when there are fewer), the rest summed.
    static RankedUsage Split(const std::vector<ItemSeconds>& sorted, int count);

    // The day ranking: the first five always named, then more while the named hold less than 90 % of
    // the whole, at most ten; a single left-over item is named rather than gathered, unless ten are
    // named already.
    static RankedUsage ForDay(const UsageTotals::SecondsMap& seconds);

    // Ordinal order of UTF-16 code units.
    static bool OrdinalLess(const QString& a, const QString& b);
};

} // namespace qv
