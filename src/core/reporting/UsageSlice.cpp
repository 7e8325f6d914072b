#include "reporting/UsageSlice.h"

#include <numeric>

namespace qv {

UsageSlice::UsageSlice(HoursMap hours)
    : m_hours(std::move(hours))
{
    m_seconds.reserve(m_hours.size());
    for (const auto& [item, counters] : m_hours) {
        const int seconds = std::accumulate(counters.begin(), counters.end(), 0);
        m_seconds.emplace(item, seconds);
        for (std::size_t hour = 0; hour < counters.size(); ++hour) {
            m_allHours[hour] += counters[hour];
        }
        m_totalSec += seconds;
    }
}

const UsageSlice& UsageSlice::Empty()
{
    static const UsageSlice empty { HoursMap() };
    return empty;
}

UsageSlice::HourCounters UsageSlice::HoursFor(const std::optional<UsageItem>& item) const
{
    if (!item) {
        return m_allHours;
    }
    if (const auto found = m_hours.find(*item); found != m_hours.end()) {
        return found->second;
    }
    return HourCounters {};
}

} // namespace qv
