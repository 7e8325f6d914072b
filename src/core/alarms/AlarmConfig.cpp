#include "alarms/AlarmConfig.h"

#include "storage/JsonRecord.h"

#include <QUuid>

namespace qv {

GroupConfig AlarmConfig::StarterWarnRestrict()
{
    GroupConfig config = GroupConfig::WithStarterWarning();
    config.SetWarnRepeatMin(10);
    config.WarnSnooze = SnoozeConfig();
    return config;
}

QString AlarmConfig::NewId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

const JsonRecordInfo<AlarmConfig>& JsonRecordTraits<AlarmConfig>::info()
{
    // The alarm's own after-read step (one of warning or block, the block starting at the ring) belongs
    // with the alarm arithmetic and is passed as the second argument once that exists.
    static const JsonRecordInfo<AlarmConfig> info({
        jsonMember("Id", &AlarmConfig::Id),
        jsonMember("Enabled", &AlarmConfig::Enabled),
        jsonMember("Message", &AlarmConfig::Message),
        jsonMember("Time", &AlarmConfig::Time),
        jsonMember("EndTime", &AlarmConfig::EndTime),
        jsonMember("Repeat", &AlarmConfig::Repeat),
        jsonMember("Days", &AlarmConfig::Days),
        jsonMember("OnceOn", &AlarmConfig::OnceOn),
        jsonMember("RemindAgain", &AlarmConfig::RemindAgain),
        jsonMember("WarnRestrict", &AlarmConfig::WarnRestrict),
    });
    return info;
}

} // namespace qv
