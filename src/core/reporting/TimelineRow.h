#pragma once

#include "reporting/UsageBlock.h"
#include "usage/UsageItem.h"

#include <QString>
#include <optional>
#include <vector>

namespace qv {

// One row of the day timeline: the blocks of one ranked item, or of every item not named when there
// is no item, in timeline order. An immutable value.
struct TimelineRow {
    std::optional<UsageItem> Item;
    std::vector<UsageBlock> Blocks;

    bool operator==(const TimelineRow&) const = default;

    QString toString() const;
};

} // namespace qv
