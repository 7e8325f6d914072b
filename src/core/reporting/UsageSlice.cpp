#include "reporting/UsageSlice.h"

#include <algorithm>
#include <numeric>

namespace qv {

namespace {

std::vector<UsageSlice::Entry> entriesOf(const UsageSlice::HoursMap& hours)
{
    std::vector<UsageSlice::Entry> entries;
    entries.reserve(hours.size());
    for (const auto& [item, counters] : hours) {
        entries.push_back(UsageSlice::Entry { .Item = item, .Hours = counters });
    }
    return entries;
}

} // namespace

UsageSlice::UsageSlice(const HoursMap& hours)
    : UsageSlice(entriesOf(hours))
{
}

UsageSlice::UsageSlice(std::vector<Entry> entries)
    : m_entries(std::move(entries))
{
    for (Entry& entry : m_entries) {
        entry.Seconds = std::accumulate(entry.Hours.begin(), entry.Hours.end(), 0);
        for (std::size_t hour = 0; hour < entry.Hours.size(); ++hour) {
            m_allHours[hour] += entry.Hours[hour];
        }
        m_totalSec += entry.Seconds;
    }
}

const UsageSlice& UsageSlice::Empty()
{
    static const UsageSlice empty { std::vector<Entry>() };
    return empty;
}

UsageSlice::HoursMap UsageSlice::Hours() const
{
    HoursMap hours;
    hours.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        hours.emplace(entry.Item, entry.Hours);
    }
    return hours;
}

UsageSlice::SecondsMap UsageSlice::Seconds() const
{
    SecondsMap seconds;
    seconds.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        seconds.emplace(entry.Item, entry.Seconds);
    }
    return seconds;
}

const UsageSlice::Entry* UsageSlice::Find(const UsageItem& item) const
{
    const auto found
        = std::find_if(m_entries.begin(), m_entries.end(), [&item](const Entry& entry) { return entry.Item == item; });
    return found != m_entries.end() ? &*found : nullptr;
}

int UsageSlice::SecondsOf(const UsageItem& item) const
{
    const Entry* entry = Find(item);
    return entry != nullptr ? entry->Seconds : 0;
}

UsageSlice::HourCounters UsageSlice::HoursFor(const std::optional<UsageItem>& item) const
{
    if (!item) {
        return m_allHours;
    }
    const Entry* entry = Find(*item);
    return entry != nullptr ? entry->Hours : HourCounters {};
}

} // namespace qv
