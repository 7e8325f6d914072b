#pragma once

#include "guard/GroupConfig.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace qv {

// A due warning of the continuous-use limit. Equality compares the warning settings by identity (the
// same copy), everything else by value. The coordinator tells the lanes apart by Warning's style:
// FullScreen is the break lane, Toast the nudge lane.
struct ContinuousUseWarn {
    int UnbrokenSec = 0; // counted seconds of unbroken use
    int LimitSec = 0; // the lane's limit
    SnoozeOffer Snooze;
    std::int64_t WindowId = 0; // the foreground window of the latest sample that had one
    // A deep copy of the lane's warning settings, so the receiver reads it without the monitor's lock.
    std::shared_ptr<const GroupConfig> Warning;

    bool operator==(const ContinuousUseWarn&) const = default;
};

} // namespace qv
