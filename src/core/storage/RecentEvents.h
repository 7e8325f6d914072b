#pragma once

#include "common/ActivityEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// The event store's in-memory copy of the timeline from a start time on (the current usage day). Not
// thread-safe: the owning store uses it under its own lock.
class RecentEvents {
public:
    // events must be ordered by start, ties by id.
    RecentEvents(std::int64_t from, std::vector<ActivityEvent> events, std::int64_t floorId, std::int64_t newestId);

    // Whether a stretch reaches time t: it starts at or after t, or ends after t.
    static bool Reaches(const ActivityEvent& event, std::int64_t t);

    // Window start, Unix seconds; the window holds every stretch that reaches it.
    std::int64_t From() const { return m_from; }
    // The highest id among the stretches that do not reach the window (0 when none): every stretch with
    // a higher id is in the window.
    std::int64_t FloorId() const { return m_floorId; }
    // The highest id known to the window.
    std::int64_t NewestId() const { return m_newestId; }
    const std::vector<ActivityEvent>& Events() const { return m_events; }

    // Moves the start on to `from` (not earlier than From()): the events that do not reach it leave the
    // window and raise the floor id.
    void Advance(std::int64_t from);
    // Adds the event unless its id is present; always raises the newest id to its id.
    void Keep(const ActivityEvent& event);
    // Places the event after the last one whose start is not later than its own.
    void Insert(const ActivityEvent& event);
    // Replaces the event with the same id (the latest such from the end); nothing when there is none.
    void Replace(const ActivityEvent& event);
    std::optional<ActivityEvent> Find(std::int64_t id) const;
    // The events with StartTs < end and StartTs + DurationSec > start, in window order.
    std::vector<ActivityEvent> Overlapping(std::int64_t start, std::int64_t end) const;
    // The events with an id above the given one, ordered by id.
    std::vector<ActivityEvent> After(std::int64_t id) const;

private:
    std::int64_t m_from;
    std::vector<ActivityEvent> m_events;
    std::int64_t m_floorId;
    std::int64_t m_newestId;
};

} // namespace qv
