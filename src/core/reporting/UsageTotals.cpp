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
        for (const UsageSlice::Entry& entry : day->Slice(filter).Entries()) {
            totals[entry.Item] += entry.Seconds;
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
