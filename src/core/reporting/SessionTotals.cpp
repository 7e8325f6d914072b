#include "reporting/SessionTotals.h"

#include <algorithm>
#include <cstdint>

namespace qv {

int SessionTotals::Longest(const std::vector<UseSession>& sessions)
{
    int longest = 0;
    for (const UseSession& session : sessions) {
        longest = std::max(longest, session.DurationSec());
    }
    return longest;
}

int SessionTotals::Average(const std::vector<UseSession>& sessions)
{
    if (sessions.empty()) {
        return 0;
    }
    std::int64_t sum = 0;
    for (const UseSession& session : sessions) {
        sum += session.DurationSec();
    }
    return static_cast<int>(sum / static_cast<std::int64_t>(sessions.size()));
}

} // namespace qv
