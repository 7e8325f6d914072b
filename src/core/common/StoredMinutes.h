#pragma once

#include <algorithm>

namespace qv {

// The range of whole minutes that one setting's editor allows. Stored records keep the numbers they were
// given, and a hand-edited settings file may hold any 32-bit number; code that shows a stored number of
// minutes or turns it into seconds reads it through its setting's range, so minutes × 60 always fits an int.
class StoredMinutes {
public:
    constexpr StoredMinutes(int minimum, int maximum)
        : m_minimum(minimum)
        , m_maximum(maximum)
    {
    }

    constexpr int Minimum() const { return m_minimum; }
    constexpr int Maximum() const { return m_maximum; }
    // The stored number of minutes, clamped into the range.
    constexpr int Clamp(int minutes) const { return std::clamp(minutes, m_minimum, m_maximum); }
    // The clamped number in seconds.
    constexpr int Seconds(int minutes) const { return Clamp(minutes) * 60; }

    // The manual block's length (BlockMinutes).
    static const StoredMinutes ManualBlock;
    // The use before a block (RestrictAfterMinutes); 0 blocks from the first minute.
    static const StoredMinutes RestrictAfter;
    // The use before the first warning (WarnAfterMin).
    static const StoredMinutes WarnAfter;
    // The use between warnings (WarnRepeatMin).
    static const StoredMinutes WarnRepeat;

private:
    int m_minimum;
    int m_maximum;
};

inline constexpr StoredMinutes StoredMinutes::ManualBlock { 1, 480 };
inline constexpr StoredMinutes StoredMinutes::RestrictAfter { 0, 1440 };
inline constexpr StoredMinutes StoredMinutes::WarnAfter { 1, 1440 };
inline constexpr StoredMinutes StoredMinutes::WarnRepeat { 1, 720 };

} // namespace qv
