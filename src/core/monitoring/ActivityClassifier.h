#pragma once

#include "common/ActivityState.h"
#include "common/TimeSpan.h"

namespace qv {

// Decides from one sample whether the user is at the computer. Static and pure.
class ActivityClassifier {
public:
    ActivityClassifier() = delete;

    // Active when the session is unlocked and the input idle time is strictly below the threshold
    // (whole seconds); otherwise Idle. An idle time exactly at the threshold is Idle.
    static ActivityState Classify(bool locked, TimeSpan inputIdle, int thresholdSec);
};

} // namespace qv
