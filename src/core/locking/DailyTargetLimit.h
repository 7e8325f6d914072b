#pragma once

#include "locking/WarnRestrictLimit.h"

namespace qv {

struct DailyUsageTargetConfig;

// What the locked daily target still allows.
struct DailyTargetLimit {
    bool CanDisable = true;
    WarnRestrictLimit WarnRestrict;

    static DailyTargetLimit From(const DailyUsageTargetConfig& baseline);
    static const DailyTargetLimit& None();

    bool operator==(const DailyTargetLimit&) const = default;
};

} // namespace qv
