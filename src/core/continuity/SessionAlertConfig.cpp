#include "continuity/SessionAlertConfig.h"

#include "storage/JsonRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qv {

int SessionAlertConfig::LimitSec() const
{
    if (!Enabled) {
        return 0;
    }
    // A hand-edited threshold beyond 35 791 minutes saturates instead of wrapping.
    const std::int64_t seconds = static_cast<std::int64_t>(ThresholdMin) * 60;
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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
