#include "alarms/AlarmList.h"

#include "storage/JsonRecord.h"

namespace qv {

const JsonRecordInfo<AlarmList>& JsonRecordTraits<AlarmList>::info()
{
    static const JsonRecordInfo<AlarmList> info({
        jsonMember("Alarms", &AlarmList::Alarms),
    });
    return info;
}

} // namespace qv
