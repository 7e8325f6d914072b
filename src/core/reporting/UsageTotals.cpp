#include "reporting/UsageTotals.h"

#include <stdexcept>

namespace qv {

UsageTotals::SecondsMap UsageTotals::Sum(const DayList& days, UsageFilter filter)
{
    SecondsMap totals;
    for (const std::shared_ptr<const UsageDay>& day : days) {
        if (!day) {
            continue;
        }
        for (const auto& [item, seconds] : day->Slice(filter).Seconds()) {
            totals[item] += seconds;
        }
    }
    return totals;
}

UsageTotals::SecondsMap UsageTotals::Sum(const DayList* days, UsageFilter filter)
{
    if (days == nullptr) {
        throw std::invalid_argument("missing argument: days");
    }
    return Sum(*days, filter);
}

} // namespace qv
