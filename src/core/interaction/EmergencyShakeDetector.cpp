#include "interaction/EmergencyShakeDetector.h"

#include <cmath>

namespace qv {

namespace {
constexpr double kMinSwingPx = 120.0;
constexpr std::int64_t kWindowMs = 1500;
constexpr std::size_t kReversalsForShake = 4;
} // namespace

bool EmergencyShakeDetector::Feed(double x, std::int64_t time)
{
    if (!m_hasFirst) {
        m_anchor = x;
        m_lastX = x;
        m_hasFirst = true;
        return false;
    }

    const int step = x > m_lastX ? 1 : (x < m_lastX ? -1 : 0);
    if (step == 0) {
        return false;
    }
    if (m_direction == 0) {
        m_direction = step;
        m_lastX = x;
        return false;
    }
    if (step == m_direction) {
        m_lastX = x;
        return false;
    }

    // The pointer turned: the swing that just ended ran from the anchor to the last position.
    const double swing = std::abs(m_lastX - m_anchor);
    m_anchor = m_lastX;
    m_direction = step;
    m_lastX = x;
    if (swing < kMinSwingPx) {
        return false;
    }

    m_reversals.push_back(time);
    // A stamp exactly kWindowMs old stays.
    while (!m_reversals.empty() && time - m_reversals.front() > kWindowMs) {
        m_reversals.pop_front();
    }
    if (m_reversals.size() < kReversalsForShake) {
        return false;
    }

    m_reversals.clear();
    m_direction = 0;
    m_hasFirst = false;
    return true;
}

} // namespace qv
