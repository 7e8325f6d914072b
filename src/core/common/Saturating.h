#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qv {

// Second counts kept in 32 bits: arithmetic that stops at the ends of the range instead of wrapping, so
// that a hand-edited setting or a far-off date can never turn a limit or a moment negative.
class Saturating {
public:
    Saturating() = delete;

    // The value clamped into the 32-bit range.
    static constexpr int ToInt(std::int64_t value)
    {
        return static_cast<int>(
            std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    // a + b, clamped into the 32-bit range.
    static constexpr int Sum(std::int64_t a, std::int64_t b) { return ToInt(a + b); }

    // The whole seconds of a measured span: the fraction dropped, 0 for anything not above 0 (NaN
    // included), and at most the largest 32-bit integer.
    static constexpr int WholeSeconds(double seconds)
    {
        if (!(seconds > 0)) {
            return 0;
        }
        if (seconds >= 2147483648.0) {
            return std::numeric_limits<int>::max();
        }
        return static_cast<int>(seconds);
    }

    // The whole part of an edited number (truncated toward zero), clamped into the 32-bit range; 0 for
    // NaN. Number boxes edit decimals; the records they feed keep whole numbers.
    static constexpr int WholePart(double value)
    {
        if (value != value) {
            return 0;
        }
        if (value >= 2147483647.0) {
            return std::numeric_limits<int>::max();
        }
        if (value <= -2147483648.0) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(value);
    }
};

} // namespace qv
