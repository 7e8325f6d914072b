#pragma once

namespace qv {

class ISettingsLockService;
struct AlarmList;

// Tells the settings lock which alarms a save of the alarm list changed.
class AlarmLock {
public:
    AlarmLock() = delete;

    // For each alarm of `after` that is new or differs from the alarm of `before` with the same id (by
    // their JSON texts): records the change under "alarm:" + id, a new alarm counting as having been
    // off before. Forgets the scope of each alarm of `before` that `after` no longer holds. The states
    // handed over are copies. The lock ignores the records while the settings are unlocked.
    static void RecordAlarms(ISettingsLockService& lock, const AlarmList& before, const AlarmList& after);
};

} // namespace qv
