#pragma once

#include <optional>

namespace qv {

class SnoozeConfig;

// What a locked snooze still allows: it may only be switched off, shortened or made rarer.
struct SnoozeLimit {
    // The snooze may be switched on.
    bool CanEnable = true;
    // Longest snooze in minutes; none: unbounded.
    std::optional<int> MaxMinutes;
    // Most snoozes a day; none: unbounded.
    std::optional<int> MaxCount;

    // The baseline's snooze bounds the next one: a snooze that was on may keep its length and count
    // at most; one that was off may not be switched on.
    static SnoozeLimit From(const SnoozeConfig& baseline);
    // Allows everything.
    static const SnoozeLimit& None();

    bool operator==(const SnoozeLimit&) const = default;
};

} // namespace qv
