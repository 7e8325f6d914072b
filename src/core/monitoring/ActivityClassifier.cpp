#include "monitoring/ActivityClassifier.h"

#include <chrono>

namespace qv {

ActivityState ActivityClassifier::Classify(bool locked, TimeSpan inputIdle, int thresholdSec)
{
    // Compared in 100 ns units, which is exact where a comparison in fractional seconds would round.
    const TimeSpan threshold = std::chrono::seconds(thresholdSec);
    return !locked && threshold > inputIdle ? ActivityState::Active : ActivityState::Idle;
}

} // namespace qv
