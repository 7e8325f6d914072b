#pragma once

#include "reporting/SessionTotals.h"
#include "reporting/UseSession.h"

#include <vector>

namespace qv {

// The sessions of one usage day, in time order, with their count, longest and average length.
struct SessionDayReport {
    std::vector<UseSession> Sessions;

    int Count() const { return static_cast<int>(Sessions.size()); }
    int LongestSec() const { return SessionTotals::Longest(Sessions); }
    int AverageSec() const { return SessionTotals::Average(Sessions); }
};

} // namespace qv
