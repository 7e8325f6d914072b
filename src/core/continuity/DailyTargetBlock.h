#pragma once

#include "snooze/SnoozeOffer.h"

#include <cstdint>

namespace qv {

// A due block of the daily usage target.
struct DailyTargetBlock {
    int UsedSecToday = 0; // the day's counted seconds
    SnoozeOffer Snooze;
    std::int64_t WindowId = 0; // the foreground window of the latest sample that had one

    bool operator==(const DailyTargetBlock&) const = default;
};

} // namespace qv
