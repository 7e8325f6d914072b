#include "locking/SnoozeLimit.h"

#include "guard/SnoozeConfig.h"

namespace qv {

SnoozeLimit SnoozeLimit::From(const SnoozeConfig& baseline)
{
    if (baseline.Enabled) {
        return SnoozeLimit { .CanEnable = true, .MaxMinutes = baseline.Minutes(), .MaxCount = baseline.Max() };
    }
    return SnoozeLimit { .CanEnable = false, .MaxMinutes = std::nullopt, .MaxCount = std::nullopt };
}

const SnoozeLimit& SnoozeLimit::None()
{
    static const SnoozeLimit none;
    return none;
}

} // namespace qv
