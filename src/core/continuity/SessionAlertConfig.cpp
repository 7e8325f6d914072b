#include "continuity/SessionAlertConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

GroupConfig SessionAlertConfig::StarterWarning()
{
    GroupConfig config = GroupConfig::WithStarterWarning();
    config.WarnSnooze.Enabled = false;
    return config;
}

const JsonRecordInfo<SessionAlertConfig>& JsonRecordTraits<SessionAlertConfig>::info()
{
    static const JsonRecordInfo<SessionAlertConfig> info({
        jsonMember("Enabled", &SessionAlertConfig::Enabled),
        jsonMember("ThresholdMin", &SessionAlertConfig::ThresholdMin),
        jsonMember("Warning", &SessionAlertConfig::Warning),
    });
    return info;
}

} // namespace qv
