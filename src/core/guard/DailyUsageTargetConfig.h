#pragma once

#include "guard/GroupConfig.h"
#include "guard/LegacyActionConfig.h"
#include "storage/JsonTraits.h"

namespace qv {

// The setting "daily_usage_target": the daily screen-time target and its warning and block settings
// (the block minutes are the target).
struct DailyUsageTargetConfig {
    using LegacyActionConfig = qv::LegacyActionConfig;

    bool Enabled = false;
    GroupConfig WarnRestrict = DailyStarter();

    // A toast after 4 hours, every 10 minutes after that, without snooze; a block at 6 hours.
    static GroupConfig DailyStarter();

    bool operator==(const DailyUsageTargetConfig&) const = default;
};

template <> struct JsonRecordTraits<DailyUsageTargetConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<DailyUsageTargetConfig>& info();
};

} // namespace qv
