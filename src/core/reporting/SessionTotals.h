#pragma once

#include "reporting/UseSession.h"

#include <vector>

namespace qv {

// The longest and average session length of a list of sessions. Pure.
class SessionTotals {
public:
    SessionTotals() = delete;

    // The greatest DurationSec; 0 for no sessions.
    static int Longest(const std::vector<UseSession>& sessions);
    // The sum of DurationSec divided by the count, remainder dropped; 0 for no sessions.
    static int Average(const std::vector<UseSession>& sessions);
};

} // namespace qv
