#pragma once

#include <chrono>
#include <cstdint>

namespace qv {

// A span of time in whole 100-nanosecond units, the resolution in which idle times are recorded and
// replayed. Coarser std::chrono durations (seconds, milliseconds) convert to it implicitly; converting
// back to a coarser unit needs std::chrono::duration_cast (or floor) and drops the remainder.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

} // namespace qv
