#pragma once

#include "common/ActivityEvent.h"

#include <cstdint>
#include <vector>

namespace qv {

class IActivityEventStore;
struct DayWindow;

// Reads a usage day's events with the stretch the tracker is still extending carried on to the
// window's moment. Holds only the event store; safe on any thread (the store is).
class TodayEvents {
public:
    // A stretch counts at most this many seconds past its stored end (the tracker begins a new
    // stretch after more than 30 seconds without a sample).
    static constexpr std::int64_t kRunOnLimitSec = 30;

    explicit TodayEvents(IActivityEventStore& events);

    // The events overlapping the window, ordered by start, the growing one carried on to NowTs.
    std::vector<ActivityEvent> Read(const DayWindow& window) const;

    // The list with the event whose id is growingId (searched from the end) lengthened to the smaller
    // of its stored end + 30 seconds and now, when that is later than its stored end. The given list
    // is taken by value, so the caller's list is never changed.
    static std::vector<ActivityEvent> RunOn(
        std::vector<ActivityEvent> events, std::int64_t growingId, std::int64_t now);

private:
    IActivityEventStore& m_events;
};

} // namespace qv
