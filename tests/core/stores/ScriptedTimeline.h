#pragma once

#include "common/ActivityEvent.h"
#include "common/ActivityState.h"
#include "storage/ActivityEventStore.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qv::testing {

// The tracker's timeline in small, for tests that feed samples to an engine or monitor by hand: a
// stretch grows while app and state stay and the samples come in order at most maxGapSec apart;
// otherwise it is closed and a new one opened. The title is the app name.
class ScriptedTimeline {
public:
    explicit ScriptedTimeline(std::int64_t maxGapSec)
        : m_maxGapSec(maxGapSec)
    {
    }

    void Write(ActivityEventStore& store, std::int64_t at, const QString& app, ActivityState state)
    {
        if (m_open && m_open->App == app && m_open->State == state && at >= m_lastAt && at - m_lastAt <= m_maxGapSec) {
            m_open->DurationSec = std::int32_t(at - m_open->StartTs);
            store.Extend(m_open->Id, m_open->DurationSec);
        } else {
            if (m_open) {
                store.Close(m_open->Id, m_open->DurationSec);
            }
            m_open = ActivityEvent { .StartTs = at, .DurationSec = 0, .App = app, .Title = app, .State = state };
            store.Open(*m_open);
        }
        m_lastAt = at;
    }

private:
    std::int64_t m_maxGapSec;
    std::optional<ActivityEvent> m_open;
    std::int64_t m_lastAt = 0;
};

} // namespace qv::testing
