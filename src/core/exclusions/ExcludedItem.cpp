#include "exclusions/ExcludedItem.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<ExcludedItem>& JsonRecordTraits<ExcludedItem>::info()
{
    static const JsonRecordInfo<ExcludedItem> info({
        jsonMember("MatchType", &ExcludedItem::MatchType),
        jsonMember("Pattern", &ExcludedItem::Pattern),
    });
    return info;
}

} // namespace qv
