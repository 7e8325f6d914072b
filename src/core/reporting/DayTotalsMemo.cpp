#include "reporting/DayTotalsMemo.h"

#include <algorithm>

namespace qv {

const UsageTotals::SecondsMap& DayTotalsMemo::Sum(const UsageTotals::DayList& days, UsageFilter filter)
{
    // Lists compare by the addresses of their days; the held days keep those addresses from being reused.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const Entry& entry) { return entry.Filter == filter && entry.Days == days; });
    if (found != m_entries.end()) {
        m_entries.splice(m_entries.end(), m_entries, found);
        return m_entries.back().Totals;
    }
    m_entries.push_back(Entry { .Filter = filter, .Days = days, .Totals = UsageTotals::Sum(days, filter) });
    if (m_entries.size() > kMostLists) {
        m_entries.pop_front();
    }
    return m_entries.back().Totals;
}

} // namespace qv
