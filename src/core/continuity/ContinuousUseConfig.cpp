#include "continuity/ContinuousUseConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<ContinuousUseConfig>& JsonRecordTraits<ContinuousUseConfig>::info()
{
    static const JsonRecordInfo<ContinuousUseConfig> info({
        jsonMember("Nudge", &ContinuousUseConfig::Nudge),
        jsonMember("FullScreen", &ContinuousUseConfig::FullScreen),
    });
    return info;
}

} // namespace qv
