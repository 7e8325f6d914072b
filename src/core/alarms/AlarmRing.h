#pragma once

#include "alarms/AlarmConfig.h"
#include "guard/RestrictSchedule.h"
#include "guard/WarnSchedule.h"

#include <QDate>
#include <optional>

namespace qv {

// One ring of one alarm on one usage day, kept by the alarm monitor.
struct AlarmRing {
    AlarmConfig Alarm; // as loaded
    QDate Day; // the usage day of the ring
    WarnSchedule WarnLane; // "alarm." + id + ".warn"; snoozes count in the day's shared count
    RestrictSchedule BlockLane; // "alarm." + id + ".block"
    int UsedSinceRingSec = 0; // counted use since the ring moment, refreshed on every evaluation
    bool WarnShowing = false; // a full-screen warning is out and not answered
    bool BlockShowing = false; // the block is out and not answered
    bool WarnDone = false; // no further warning for this ring
    bool Missed = false; // the next warning is to be marked as missed
    std::optional<int> DayTotalSec; // the ring day's whole counted use, read once when needed later
    std::optional<int> UsedBeforeRingSec; // counted use of the ring day before the ring moment, read once
};

} // namespace qv
