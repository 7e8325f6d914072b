#pragma once

#include "reporting/UsageTotals.h"
#include "usage/UsageFilter.h"

#include <cstddef>
#include <list>

namespace qv {

// UsageTotals::Sum of the lists of days asked most recently. The reports add up the same finished weeks
// and months on every ask while only today moves, and over a year that adding is most of an ask. A list
// is known by its day objects, which the memo holds, so a day that was built again (after a change of the
// rules, say) is never taken for the one it replaced; the answers are always those Sum would give.
//
// Not safe for concurrent use.
class DayTotalsMemo {
public:
    // The lists kept; the least recently asked goes first.
    static constexpr std::size_t kMostLists = 48;

    // UsageTotals::Sum(days, filter); the reference stays valid until the next call.
    const UsageTotals::SecondsMap& Sum(const UsageTotals::DayList& days, UsageFilter filter);
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        UsageFilter Filter;
        UsageTotals::DayList Days;
        UsageTotals::SecondsMap Totals;
    };

    std::list<Entry> m_entries; // the most recently asked last
};

} // namespace qv
