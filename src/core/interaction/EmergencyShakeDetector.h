#pragma once

#include <cstdint>
#include <deque>

namespace qv {

// Recognises the emergency gesture (shaking the pointer hard from side to side) from a stream of
// horizontal pointer positions: four swings of at least 120 px each, measured between turning
// points, whose turns all fall within 1,500 ms. Knows no windows and no clock: the caller feeds each
// position with a millisecond stamp from a monotonic source. Fed from the UI thread only; no lock.
class EmergencyShakeDetector {
public:
    // x in the screen's pixel units, time in whole milliseconds. True exactly when this position
    // completes a shake; the detector then starts afresh with the next position.
    bool Feed(double x, std::int64_t time);

private:
    bool m_hasFirst = false;
    double m_anchor = 0.0; // x where the current swing began (the last turning point)
    double m_lastX = 0.0;
    int m_direction = 0; // -1, +1, or 0 while not yet known
    std::deque<std::int64_t> m_reversals; // stamps of the counted turns, oldest first
};

} // namespace qv
