#pragma once

#include "common/ActivityEvent.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace qv {

class IActivityEventStore;
class IClock;
class SummaryStore;

// Keeps the stored daily summaries in step with the timeline: once a usage day is over its summary is
// recomputed from the stored stretches, and again at every later sample until the write succeeds.
//
// Not thread-safe: created and driven by the activity tracker under its state lock. Catches nothing;
// a failing read of the stores leaves the call.
class DailyRollupScheduler {
public:
    // Remembers the clock's usage day as rolled up to, then recomputes the days of the latest stored
    // stretch other than today, catching up a run that ended before its roll-up.
    DailyRollupScheduler(IActivityEventStore& events, SummaryStore& summaries, const IClock& clock);

    // Once per sample, and at shutdown with no open stretch. Recomputes every day from the last rolled-up
    // day up to (not including) now's usage day, unless now is still on that day or an Active stretch
    // begun on an earlier day is still open.
    void Tick(const QDateTime& now, const std::optional<ActivityEvent>& openStretch);

    // The first usage day not yet known to be summarised.
    QDate LastRolledUpDay() const { return m_lastDay; }

    // Recomputes the days of the latest stored stretch, today excepted.
    void CatchUpUnfinishedDay();

private:
    // Recomputes [m_lastDay, untilDay) (at least one day); true only when every write succeeded.
    bool Recompute(const QDate& untilDay);

    IActivityEventStore& m_events;
    SummaryStore& m_summaries;
    const IClock& m_clock;
    QDate m_lastDay;
};

} // namespace qv
