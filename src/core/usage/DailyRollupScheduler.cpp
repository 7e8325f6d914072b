#include "usage/DailyRollupScheduler.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "common/WallClock.h"
#include "storage/IActivityEventStore.h"
#include "storage/SummaryStore.h"

#include <algorithm>

namespace qv {

DailyRollupScheduler::DailyRollupScheduler(IActivityEventStore& events, SummaryStore& summaries, const IClock& clock)
    : m_events(events)
    , m_summaries(summaries)
    , m_clock(clock)
    , m_lastDay(TimeProviderExtensions::Today(clock))
{
    CatchUpUnfinishedDay();
}

void DailyRollupScheduler::CatchUpUnfinishedDay()
{
    const std::optional<ActivityEvent> last = m_events.GetLast();
    if (!last) {
        return;
    }
    const QTimeZone zone = m_clock.LocalTimeZone();
    const QDate first = WallClock::DayOf(last->StartTs, zone);
    const QDate end = WallClock::DayOf(last->StartTs + std::max<std::int64_t>(last->DurationSec, 0), zone);
    for (QDate day = first; day <= end; day = day.addDays(1)) {
        if (day != m_lastDay) {
            m_summaries.RecomputeDay(day, m_clock.LocalTimeZone());
        }
    }
}

void DailyRollupScheduler::Tick(const QDateTime& now, const std::optional<ActivityEvent>& openStretch)
{
    const QDate today = WallClock::DayOf(now, m_clock.LocalTimeZone());
    if (today == m_lastDay) {
        return;
    }
    if (openStretch && openStretch->State == ActivityState::Active
        && WallClock::DayOf(openStretch->StartTs, m_clock.LocalTimeZone()) < today) {
        return; // the day is rolled up once that stretch has ended
    }
    if (Recompute(today)) {
        m_lastDay = today;
    }
}

bool DailyRollupScheduler::Recompute(const QDate& untilDay)
{
    bool allWritten = true;
    QDate day = m_lastDay;
    do {
        allWritten = m_summaries.RecomputeDay(day, m_clock.LocalTimeZone()) && allWritten;
        day = day.addDays(1);
    } while (day < untilDay);
    return allWritten;
}

} // namespace qv
