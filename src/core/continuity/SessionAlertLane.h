#pragma once

#include "continuity/SessionAlertConfig.h"
#include "guard/WarnSchedule.h"

namespace qv {

// One lane of the continuous-use limit at run time: its warning schedule and its current settings
// (replaced on every load).
struct SessionAlertLane {
    WarnSchedule LaneSchedule;
    SessionAlertConfig Config;

    // Back to not aimed, nothing delivered, no own snoozes; the key and the snooze counting stay.
    void ResetSchedule();
};

} // namespace qv
