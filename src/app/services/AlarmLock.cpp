#include "services/AlarmLock.h"

#include "alarms/AlarmList.h"
#include "services/ISettingsLockService.h"
#include "services/SettingsLockScopes.h"
#include "storage/JsonSetting.h"

#include <QSet>
#include <algorithm>

namespace qv {

void AlarmLock::RecordAlarms(ISettingsLockService& lock, const AlarmList& before, const AlarmList& after)
{
    for (const AlarmConfig& alarm : after.Alarms) {
        const auto old = std::find_if(before.Alarms.cbegin(), before.Alarms.cend(),
            [&](const AlarmConfig& candidate) { return candidate.Id == alarm.Id; });
        const QString newText = JsonSetting::Write(alarm);
        AlarmConfig earlier;
        if (old != before.Alarms.cend()) {
            const QString oldText = JsonSetting::Write(*old);
            if (oldText == newText) {
                continue;
            }
            earlier = JsonSetting::Read<AlarmConfig>(oldText);
        } else {
            earlier = alarm;
            earlier.Enabled = false; // a new alarm counts as having been off
        }
        lock.Record(SettingsLockScopes::Alarm(alarm.Id), earlier, alarm);
    }
    QSet<QString> kept;
    for (const AlarmConfig& alarm : after.Alarms) {
        kept.insert(alarm.Id);
    }
    for (const AlarmConfig& alarm : before.Alarms) {
        if (!kept.contains(alarm.Id)) {
            lock.Forget(SettingsLockScopes::Alarm(alarm.Id));
        }
    }
}

} // namespace qv
