#pragma once

#include "guard/GroupConfig.h"
#include "guard/LegacyActionConfig.h"
#include "storage/JsonTraits.h"

#include <QString>

namespace qv {

// The setting "daily_usage_target": the daily screen-time target and its warning and block settings
// (the block minutes are the target).
struct DailyUsageTargetConfig {
    using LegacyActionConfig = qv::LegacyActionConfig;

    bool Enabled = false;
    GroupConfig WarnRestrict = DailyStarter();

    // A toast after 4 hours, every 10 minutes after that, without snooze; a block at 6 hours.
    static GroupConfig DailyStarter();

    // The one reader of the setting: the defaults (target off) for a blank or unreadable text, or for a
    // JSON error anywhere in the read or the folds; otherwise the record with the older stored forms
    // folded in:
    //  - an object without "warnRestrict" but with "action" holds the legacy settings directly
    //    (LegacyActionConfig), which become WarnRestrict;
    //  - an older target "targetMin" (240 when absent) with block minutes counted from the target becomes
    //    the current form: the first warning (WarnAfterMin unset) at the target through WarnRepeatMin,
    //    and RestrictAfterMinutes counted from the start of the day, including a "restrictMinutes"
    //    member of the "warnRestrict" object.
    static DailyUsageTargetConfig FromJson(const QString& text);
    // The compact JSON text.
    QString ToJson() const;

    bool operator==(const DailyUsageTargetConfig&) const = default;
};

template <> struct JsonRecordTraits<DailyUsageTargetConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<DailyUsageTargetConfig>& info();
};

} // namespace qv
