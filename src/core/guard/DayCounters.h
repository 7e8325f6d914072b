#pragma once

namespace qv {

// One rule group's counts of one usage day.
struct DayCounters {
    int Opens = 0;
    int Skips = 0;
    int Overrides = 0;

    bool operator==(const DayCounters&) const = default;
};

} // namespace qv
