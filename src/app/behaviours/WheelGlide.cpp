#include "WheelGlide.h"

#include <algorithm>

namespace qv {

bool WheelGlide::Push(double distance, double currentOffset, double maxOffset, Clock::time_point now)
{
    const double base = m_running ? m_target : currentOffset;
    m_target = std::clamp(base + distance, 0.0, std::max(0.0, maxOffset));
    m_startOffset = currentOffset;
    m_startTime = now;
    if (m_running) {
        return false;
    }
    m_running = true;
    return true;
}

WheelGlide::Frame WheelGlide::Step(Clock::time_point now)
{
    const std::chrono::duration<double, std::milli> elapsed = now - m_startTime;
    const double t = std::clamp(elapsed / kDuration, 0.0, 1.0);
    const double rest = 1 - t;
    const double eased = 1 - rest * rest * rest; // ease-out cubic
    const double offset = m_startOffset + (m_target - m_startOffset) * eased;
    if (t >= 1) {
        m_running = false;
    }
    return { offset, m_running };
}

} // namespace qv
