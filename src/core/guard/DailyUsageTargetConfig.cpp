#include "guard/DailyUsageTargetConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

GroupConfig DailyUsageTargetConfig::DailyStarter()
{
    GroupConfig config = GroupConfig::WithStarterWarning();
    config.SetWarnAfterMin(240);
    config.SetWarnRepeatMin(10);
    config.WarnSnooze = SnoozeConfig();
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 360;
    return config;
}

const JsonRecordInfo<DailyUsageTargetConfig>& JsonRecordTraits<DailyUsageTargetConfig>::info()
{
    static const JsonRecordInfo<DailyUsageTargetConfig> info({
        jsonMember("Enabled", &DailyUsageTargetConfig::Enabled),
        jsonMember("WarnRestrict", &DailyUsageTargetConfig::WarnRestrict),
    });
    return info;
}

} // namespace qv
