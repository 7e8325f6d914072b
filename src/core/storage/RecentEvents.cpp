#include "storage/RecentEvents.h"

#include <algorithm>

namespace qv {

RecentEvents::RecentEvents(
    std::int64_t from, std::vector<ActivityEvent> events, std::int64_t floorId, std::int64_t newestId)
    : m_from(from)
    , m_events(std::move(events))
    , m_floorId(floorId)
    , m_newestId(newestId)
{
}

bool RecentEvents::Reaches(const ActivityEvent& event, std::int64_t t)
{
    return event.StartTs >= t || event.StartTs + static_cast<std::int64_t>(event.DurationSec) > t;
}

void RecentEvents::Advance(std::int64_t from)
{
    if (from == m_from) {
        return;
    }
    std::erase_if(m_events, [&](const ActivityEvent& event) {
        if (Reaches(event, from)) {
            return false;
        }
        m_floorId = std::max(m_floorId, event.Id);
        return true;
    });
    m_from = from;
}

void RecentEvents::Keep(const ActivityEvent& event)
{
    m_newestId = std::max(m_newestId, event.Id);
    if (!Find(event.Id)) {
        Insert(event);
    }
}

void RecentEvents::Insert(const ActivityEvent& event)
{
    auto it = m_events.end();
    while (it != m_events.begin() && std::prev(it)->StartTs > event.StartTs) {
        --it;
    }
    m_events.insert(it, event);
}

void RecentEvents::Replace(const ActivityEvent& event)
{
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        if (it->Id == event.Id) {
            *it = event;
            return;
        }
    }
}

std::optional<ActivityEvent> RecentEvents::Find(std::int64_t id) const
{
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        if (it->Id == id) {
            return *it;
        }
    }
    return std::nullopt;
}

std::vector<ActivityEvent> RecentEvents::Overlapping(std::int64_t start, std::int64_t end) const
{
    std::vector<ActivityEvent> result;
    for (const ActivityEvent& event : m_events) {
        if (event.StartTs < end && event.StartTs + static_cast<std::int64_t>(event.DurationSec) > start) {
            result.push_back(event);
        }
    }
    return result;
}

std::vector<ActivityEvent> RecentEvents::After(std::int64_t id) const
{
    std::vector<ActivityEvent> result;
    for (const ActivityEvent& event : m_events) {
        if (event.Id > id) {
            result.push_back(event);
        }
    }
    std::stable_sort(
        result.begin(), result.end(), [](const ActivityEvent& a, const ActivityEvent& b) { return a.Id < b.Id; });
    return result;
}

} // namespace qv
