#pragma once

#include "reporting/UsageItemHash.h"
#include "usage/UsageItem.h"

#include <array>
#include <optional>
#include <unordered_map>

namespace qv {

// The usage of one view of one day: the seconds of each item per local clock hour (index 0 is
// midnight to 1 am, index 5 is 5 am to 6 am) and in total. Immutable once made.
class UsageSlice {
public:
    using HourCounters = std::array<int, 24>;
    using HoursMap = std::unordered_map<UsageItem, HourCounters, UsageItemHash>;
    using SecondsMap = std::unordered_map<UsageItem, int, UsageItemHash>;

    explicit UsageSlice(HoursMap hours);

    // The one slice with no items, standing for a view that a day does not have.
    static const UsageSlice& Empty();

    const HoursMap& Hours() const { return m_hours; }
    const SecondsMap& Seconds() const { return m_seconds; }
    int TotalSec() const { return m_totalSec; }

    // The hours of the item (24 zeros for an unknown one), or of all items summed when none is given.
    HourCounters HoursFor(const std::optional<UsageItem>& item) const;

private:
    HoursMap m_hours;
    SecondsMap m_seconds;
    HourCounters m_allHours {}; // of all items summed
    int m_totalSec = 0;
};

} // namespace qv
