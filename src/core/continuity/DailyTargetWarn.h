#pragma once

#include "snooze/SnoozeOffer.h"

#include <cstdint>

namespace qv {

// A due warning of the daily usage target.
struct DailyTargetWarn {
    int UsedSecToday = 0; // the day's counted seconds
    SnoozeOffer Snooze;
    std::int64_t WindowId = 0; // the foreground window of the latest sample that had one

    bool operator==(const DailyTargetWarn&) const = default;
};

} // namespace qv
