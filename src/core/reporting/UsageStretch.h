#pragma once

#include "reporting/UsageBlock.h"
#include "usage/UsageAttribution.h"
#include "usage/UsageFilter.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// A counted piece of one event, cut to its day and to the moment, with what it counts as under the
// rules of the moment. An immutable value.
struct UsageStretch {
    UsageAttribution Attribution;
    std::int64_t StartTs = 0;
    std::int64_t EndTs = 0;

    int Seconds() const { return static_cast<int>(EndTs - StartTs); }

    bool operator==(const UsageStretch&) const = default;

    // "UsageStretch { Attribution = UsageAttribution { ... }, StartTs = 1, EndTs = 61, Seconds = 60 }"
    QString toString() const;

    // The block of this piece in the view, or none when the view leaves it out.
    std::optional<UsageBlock> In(UsageFilter filter) const;
};

} // namespace qv
