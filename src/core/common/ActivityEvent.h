#pragma once

#include "common/ActivityState.h"

#include <QString>
#include <cstdint>
#include <utility>

namespace qv {

// The stored unit of the timeline: one stretch of unbroken use of one app, title meaning and state.
// Build it with designated initialisers. Only `Id` and `DurationSec` change after construction: the
// event store writes the new row id into the caller's object when it opens the stretch, and the store
// and the timeline writer lengthen the duration in place. The other members stay as constructed.
struct ActivityEvent {
    std::int64_t Id = 0; // row id; 0 until the event store opens the stretch
    std::int64_t StartTs = 0; // Unix seconds, UTC
    std::int32_t DurationSec = 0;
    QString App;
    QString Title;
    ActivityState State = ActivityState::Active;

    // The part of the stretch inside [from, to), as (start, end) in Unix seconds: start is the later
    // of StartTs and from, end the earlier of StartTs + DurationSec and to. For a stretch outside the
    // range end < start, which callers read as no overlap.
    std::pair<std::int64_t, std::int64_t> ClippedTo(std::int64_t from, std::int64_t to) const;

    // A copy of this event with another duration (same Id); this event is left unchanged.
    ActivityEvent WithDuration(std::int32_t seconds) const;

    bool operator==(const ActivityEvent&) const = default;

    // "ActivityEvent { Id = 7, StartTs = 1700000000, DurationSec = 30, App = chrome.exe, Title = x,
    // State = Active }"
    QString toString() const;
};

} // namespace qv
