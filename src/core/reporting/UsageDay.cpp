#include "reporting/UsageDay.h"

namespace qv {

UsageDay::UsageDay(QDate day, SliceMap slices, int sessionCount, int longestSessionSec, std::optional<UseSpan> span)
    : m_day(day)
    , m_slices(std::move(slices))
    , m_sessionCount(sessionCount)
    , m_longestSessionSec(longestSessionSec)
    , m_span(span)
{
    m_totalSec = Slice(UsageFilter::All).TotalSec();
}

const UsageSlice& UsageDay::Slice(UsageFilter filter) const
{
    const auto found = m_slices.find(filter);
    return found != m_slices.end() ? found->second : UsageSlice::Empty();
}

} // namespace qv
