#include "continuity/SessionAlertLane.h"

namespace qv {

void SessionAlertLane::ResetSchedule()
{
    LaneSchedule.Aimed = false;
    LaneSchedule.NextAtSec = 0;
    LaneSchedule.Delivered = false;
    LaneSchedule.OwnSnoozes = 0;
}

} // namespace qv
