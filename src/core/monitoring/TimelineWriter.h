#pragma once

#include "common/ActivityEvent.h"
#include "common/ActivityState.h"
#include "common/TimeSpan.h"
#include "monitoring/StretchIdentity.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

class GuardStore;
class IActivityEventStore;

// Turns the samples into the usage timeline: each sample either extends the open stretch or closes it
// and opens a new one. A new stretch begins after a gap of more than 30 s or when the clock ran back,
// when the state or the app changes, or when the title changes meaning; idle stretches never split on
// app or title, and an active stretch that turns idle ends when the input stopped.
//
// The growing stretch's duration reaches the database at most once every 60 s; in between only the
// store's memory changes. Catches nothing; an error from the rules leaves the open stretch unchanged.
// Not thread-safe: used under the activity tracker's state lock only.
class TimelineWriter {
public:
    static constexpr std::int64_t kMaxGapSec = 30;
    static constexpr std::int64_t kWriteIntervalSec = 60;

    TimelineWriter(IActivityEventStore& events, GuardStore& guard);

    // now and previous: Unix seconds; previous is 0 before the first sample of the run.
    void Record(std::int64_t now, std::int64_t previous, const QString& app, const QString& title, ActivityState state,
        TimeSpan inputIdle);

    // Closes the open stretch with its duration as computed at the last sample and forgets it.
    void Flush();

    // The stretch opened last and not yet closed, or none.
    const std::optional<ActivityEvent>& OpenStretch() const { return m_open; }

    // Whether a sample of (app, title, state) continues the open stretch.
    bool SameStretch(const ActivityEvent& open, const QString& app, const QString& title, ActivityState state);

    StretchIdentity& Identity() { return m_identity; }

private:
    IActivityEventStore& m_events;
    StretchIdentity m_identity;
    std::optional<ActivityEvent> m_open;
    std::int64_t m_lastWrite = 0; // Unix seconds of the open stretch's last duration write
};

} // namespace qv
