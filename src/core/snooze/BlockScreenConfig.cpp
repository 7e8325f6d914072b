#include "snooze/BlockScreenConfig.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<BlockScreenConfig>& JsonRecordTraits<BlockScreenConfig>::info()
{
    static const JsonRecordInfo<BlockScreenConfig> info({
        jsonMember("ShowTime", &BlockScreenConfig::ShowTime),
        jsonMember("ShowProgressBar", &BlockScreenConfig::ShowProgressBar),
        jsonMember("ShowImage", &BlockScreenConfig::ShowImage),
        jsonMember("ImageFolder", &BlockScreenConfig::ImageFolder),
        jsonMember("ImageFolders", &BlockScreenConfig::ImageFolders),
        jsonMember("UseBuiltInImages", &BlockScreenConfig::UseBuiltInImages),
        jsonMember("ShowQuote", &BlockScreenConfig::ShowQuote),
        jsonMember("ShowTodos", &BlockScreenConfig::ShowTodos),
        jsonMember("ShowGoals", &BlockScreenConfig::ShowGoals),
        jsonMember("ShowReason", &BlockScreenConfig::ShowReason),
    });
    return info;
}

} // namespace qv
