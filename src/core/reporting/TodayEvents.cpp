#include "reporting/TodayEvents.h"

#include "reporting/DayWindow.h"
#include "storage/IActivityEventStore.h"

#include <algorithm>
#include <limits>

namespace qv {

TodayEvents::TodayEvents(IActivityEventStore& events)
    : m_events(events)
{
}

std::vector<ActivityEvent> TodayEvents::Read(const DayWindow& window) const
{
    std::vector<ActivityEvent> events = m_events.GetOverlapping(window.StartTs, window.EndTs);
    if (const std::optional<std::int64_t> growing = m_events.GrowingId()) {
        return RunOn(std::move(events), *growing, window.NowTs);
    }
    return events;
}

std::vector<ActivityEvent> TodayEvents::RunOn(
    std::vector<ActivityEvent> events, std::int64_t growingId, std::int64_t now)
{
    const auto found = std::find_if(
        events.rbegin(), events.rend(), [growingId](const ActivityEvent& e) { return e.Id == growingId; });
    if (found == events.rend()) {
        return events;
    }
    const std::int64_t storedEnd = found->StartTs + found->DurationSec;
    const std::int64_t end = std::min(storedEnd + kRunOnLimitSec, now);
    if (end <= storedEnd) {
        return events;
    }
    const std::int64_t length = std::min<std::int64_t>(end - found->StartTs, std::numeric_limits<std::int32_t>::max());
    *found = found->WithDuration(static_cast<std::int32_t>(length));
    return events;
}

} // namespace qv
