#include "guard/LegacyActionConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<LegacyActionConfig>& JsonRecordTraits<LegacyActionConfig>::info()
{
    static const JsonRecordInfo<LegacyActionConfig> info({
        jsonMember("Action", &LegacyActionConfig::Action),
        jsonMember("FlexiMin", &LegacyActionConfig::FlexiMin),
        jsonMember("WarnStyle", &LegacyActionConfig::WarnStyle),
        jsonMember("WarnStaySec", &LegacyActionConfig::WarnStaySec),
        jsonMember("SentenceEnabled", &LegacyActionConfig::SentenceEnabled),
        jsonMember("Snooze", &LegacyActionConfig::Snooze),
    });
    return info;
}

} // namespace qv
