#include "continuity/SessionAlertLane.h"

namespace qv {

void SessionAlertLane::ResetSchedule()
{
    LaneSchedule.Unaim();
    LaneSchedule.Delivered = false;
    LaneSchedule.OwnSnoozes = 0;
}

} // namespace qv
