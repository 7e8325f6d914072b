#pragma once

#include <chrono>

namespace qv {

// The eased glide of one scroll viewer toward a target offset. A push adds a distance to the target
// (to the running target during a glide, else to the present offset), clamps it to the content and
// restarts a 160 ms ease-out from the present offset; each animation frame then asks for the offset to
// show. Pure arithmetic on the times it is given.
class WheelGlide {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kDuration { 160 };

    // Returns true when the glide was idle and now needs animation frames.
    bool Push(double distance, double currentOffset, double maxOffset, Clock::time_point now);

    struct Frame {
        double Offset;
        bool More; // false: the glide has arrived and is idle again
    };
    Frame Step(Clock::time_point now);

    bool IsRunning() const { return m_running; }
    double Target() const { return m_target; }

private:
    double m_startOffset = 0;
    double m_target = 0;
    Clock::time_point m_startTime {};
    bool m_running = false;
};

} // namespace qv
