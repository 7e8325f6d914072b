#pragma once

namespace qv {

// How this process runs, chosen on the command line.
enum class RunMode : int {
    Normal = 0,
    Simulate = 1, // a simulated user on a simulated clock, on the scratch database
    Replay = 2, // the replay of a recorded probe trace, on the scratch database
    Record = 3, // an ordinary run that records a probe trace
};

} // namespace qv
