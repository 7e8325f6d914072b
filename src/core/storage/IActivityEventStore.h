#pragma once

#include "common/ActivityEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// The usage timeline: stretches of use written behind and read back merged with what is not saved yet.
// Writes never throw for a failing disk; reads throw any failure of their query.
class IActivityEventStore {
public:
    virtual ~IActivityEventStore() = default;

    // Assigns the event's Id, persists a copy and makes it the growing stretch. Returns the id.
    virtual std::int64_t Open(ActivityEvent& event) = 0;
    // Lengthens the growing stretch in memory only; any other id is written as UpdateDuration.
    virtual void Extend(std::int64_t id, std::int32_t seconds) = 0;
    virtual void UpdateDuration(std::int64_t id, std::int32_t seconds) = 0;
    // Writes the final duration; the stretch stops growing.
    virtual void Close(std::int64_t id, std::int32_t seconds) = 0;
    // Keeps the stretches from this start (Unix seconds) on in memory.
    virtual void KeepInMemoryFrom(std::int64_t start) = 0;

    // The stretches overlapping [start, end), ordered by start.
    virtual std::vector<ActivityEvent> GetOverlapping(std::int64_t start, std::int64_t end) = 0;
    // The stretches with an id above the given one, ordered by id.
    virtual std::vector<ActivityEvent> GetAfter(std::int64_t id) = 0;
    virtual std::int64_t NewestId() = 0;
    // The stretch with the latest start (ties: the higher id).
    virtual std::optional<ActivityEvent> GetLast() = 0;
    // The stretch with the earliest start (ties: the lower id).
    virtual std::optional<ActivityEvent> GetFirst() = 0;
    virtual std::optional<std::int64_t> GrowingId() = 0;

protected:
    IActivityEventStore() = default;
    IActivityEventStore(const IActivityEventStore&) = default;
    IActivityEventStore& operator=(const IActivityEventStore&) = default;
};

} // namespace qv
