#include "continuity/SessionAlertConfig.h"

#include "common/Saturating.h"
#include "storage/JsonRecord.h"

#include <algorithm>
#include <cstdint>

namespace qv {

int SessionAlertConfig::LimitSec() const
{
    if (!Enabled) {
        return 0;
    }
    // A hand-edited threshold beyond 35 791 394 minutes saturates instead of wrapping.
    return Saturating::ToInt(static_cast<std::int64_t>(ThresholdMin) * 60);
}

void SessionAlertConfig::Fit(int idleSec, qv::WarnStyle style)
{
    Warning.WarnEnabled = true;
    Warning.WarnStyle = style;
    Warning.WarnRemindAgain = true;
    Warning.WarnStaySec = std::max(Warning.WarnStaySec, idleSec);
    Warning.SetWarnRepeatMin(std::max(ThresholdMin, 1));
    Warning.FitRepeat(idleSec, ThresholdMin);
}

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
