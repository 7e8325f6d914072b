#include "common/IClock.h"

#include <chrono>

namespace qv {

std::int64_t IClock::GetTimestampMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace qv
