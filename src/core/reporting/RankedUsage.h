#pragma once

#include "reporting/ItemSeconds.h"

#include <QString>
#include <vector>

namespace qv {

// A ranking as the screens show it: the items named one by one, biggest first, and the rest gathered
// into one figure. An immutable value.
struct RankedUsage {
    std::vector<ItemSeconds> Named; // in rank order
    int OtherSec = 0; // the seconds of every item not named
    int OtherCount = 0; // how many items are not named

    bool HasOther() const { return OtherCount > 0; }
    bool IsEmpty() const { return Named.empty(); }

    bool operator==(const RankedUsage&) const = default;

    // "RankedUsage { Named = [ ItemSeconds { ... }, ... ], OtherSec = 0, OtherCount = 0 }"
    QString toString() const;
};

} // namespace qv
