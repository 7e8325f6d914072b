#include "continuity/ContinuousUseConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

void ContinuousUseConfig::Fit(int idleSec)
{
    Nudge.Fit(idleSec, WarnStyle::Toast);
    FullScreen.Fit(idleSec, WarnStyle::FullScreen);
}

const JsonRecordInfo<ContinuousUseConfig>& JsonRecordTraits<ContinuousUseConfig>::info()
{
    static const JsonRecordInfo<ContinuousUseConfig> info({
        jsonMember("Nudge", &ContinuousUseConfig::Nudge),
        jsonMember("FullScreen", &ContinuousUseConfig::FullScreen),
    });
    return info;
}

} // namespace qv
