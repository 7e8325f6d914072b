#pragma once

#include "reporting/UsageDay.h"
#include "reporting/UsageItemHash.h"
#include "usage/UsageFilter.h"
#include "usage/UsageItem.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace qv {

// Adds up the seconds of each item over usage days. Pure; safe on any thread.
class UsageTotals {
public:
    UsageTotals() = delete;

    using SecondsMap = std::unordered_map<UsageItem, int, UsageItemHash>;
    using DayList = std::vector<std::shared_ptr<const UsageDay>>;

    // The seconds of each item in the view over the days; a day without the view's slice (or a missing
    // day) adds nothing. The pointer form throws std::invalid_argument naming "days" for a missing list.
    static SecondsMap Sum(const DayList& days, UsageFilter filter);
    static SecondsMap Sum(const DayList* days, UsageFilter filter);
};

} // namespace qv
