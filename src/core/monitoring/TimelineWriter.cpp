#include "monitoring/TimelineWriter.h"

#include "storage/IActivityEventStore.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace qv {

namespace {
std::int32_t toDuration(std::int64_t seconds)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

TimelineWriter::TimelineWriter(IActivityEventStore& events, GuardStore& guard)
    : m_events(events)
    , m_identity(guard)
{
}

bool TimelineWriter::SameStretch(
    const ActivityEvent& open, const QString& app, const QString& title, ActivityState state)
{
    if (open.State != state) {
        return false;
    }
    if (state == ActivityState::Idle) {
        return true;
    }
    if (open.App != app) {
        return false;
    }
    return m_identity.SameMeaning(app, open.Title, title);
}

void TimelineWriter::Record(std::int64_t now, std::int64_t previous, const QString& app, const QString& title,
    ActivityState state, TimeSpan inputIdle)
{
    const bool gap = previous != 0 && (now - previous > kMaxGapSec || now < previous);

    if (m_open && !gap && SameStretch(*m_open, app, title, state)) {
        m_open->DurationSec = toDuration(now - m_open->StartTs);
        m_events.Extend(m_open->Id, m_open->DurationSec);
        if (now - m_lastWrite >= kWriteIntervalSec) {
            m_events.UpdateDuration(m_open->Id, m_open->DurationSec);
            m_lastWrite = now;
        }
        return;
    }

    std::int64_t start = now;
    if (m_open) {
        std::int64_t end = gap ? previous : now;
        if (m_open->State == ActivityState::Active && state != ActivityState::Active && !gap) {
            // The input stopped before the idle threshold was reached: that time was already away.
            const std::int64_t stopped = now - std::chrono::duration_cast<std::chrono::seconds>(inputIdle).count();
            if (stopped >= m_open->StartTs && stopped < now) {
                end = stopped;
                start = stopped;
            }
        }
        m_open->DurationSec = toDuration(end - m_open->StartTs);
        m_events.Close(m_open->Id, m_open->DurationSec);
        m_open.reset();
    }

    ActivityEvent event {
        .StartTs = start, .DurationSec = toDuration(now - start), .App = app, .Title = title, .State = state
    };
    m_events.Open(event);
    m_open = std::move(event);
    m_lastWrite = now;
}

void TimelineWriter::Flush()
{
    if (!m_open) {
        return;
    }
    m_events.Close(m_open->Id, m_open->DurationSec);
    m_open.reset();
}

} // namespace qv
