#include "storage/ManualBlockConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<ManualBlockConfig>& JsonRecordTraits<ManualBlockConfig>::info()
{
    static const JsonRecordInfo<ManualBlockConfig> info({
        jsonMember("ShowTodos", &ManualBlockConfig::ShowTodos),
        jsonMember("ShowGoals", &ManualBlockConfig::ShowGoals),
        jsonMember("ShowQuote", &ManualBlockConfig::ShowQuote),
        jsonMember("BlockMinutes", &ManualBlockConfig::BlockMinutes),
        jsonMember("SentenceEnabled", &ManualBlockConfig::SentenceEnabled),
        jsonMember("KeyboardShortcut", &ManualBlockConfig::KeyboardShortcut),
    });
    return info;
}

} // namespace qv
