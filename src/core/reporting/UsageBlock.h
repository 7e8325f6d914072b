#pragma once

#include "usage/UsageItem.h"

#include <QString>
#include <cstdint>

namespace qv {

// A row of the day timeline: one item in use from StartTs to EndTs (Unix seconds). The timeline chart
// finds a block again by this equality. An immutable value.
struct UsageBlock {
    UsageItem Item;
    std::int64_t StartTs = 0;
    std::int64_t EndTs = 0;

    int Seconds() const { return static_cast<int>(EndTs - StartTs); }

    bool operator==(const UsageBlock&) const = default;

    // "UsageBlock { Item = UsageItem { ... }, StartTs = 1, EndTs = 61, Seconds = 60 }"
    QString toString() const;
};

} // namespace qv
