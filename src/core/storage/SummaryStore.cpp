#include "storage/SummaryStore.h"

#include "common/RecordText.h"
#include "common/WallClock.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/IActivityEventStore.h"
#include "storage/SqliteTransaction.h"

#include <algorithm>

namespace qv {

QString SummaryStore::DayTotals::toString() const
{
    return RecordText(QStringLiteral("DayTotals"))
        .add(QStringLiteral("Active"), RecordText::of(Active))
        .add(QStringLiteral("Passive"), RecordText::of(Passive))
        .add(QStringLiteral("Idle"), RecordText::of(Idle))
        .toString();
}

SummaryStore::SummaryStore(AppDatabase& database, IActivityEventStore& events)
    : m_database(database)
    , m_events(events)
{
}

std::pair<std::int64_t, std::int64_t> SummaryStore::LocalDayToUtcWindow(const QDate& day, const QTimeZone& zone)
{
    return { WallClock::StartOfDay(day, zone), WallClock::StartOfDay(day.addDays(1), zone) };
}

SummaryStore::DayTotals SummaryStore::Compute(IActivityEventStore& events, const QDate& day, const QTimeZone& zone)
{
    const auto [start, end] = LocalDayToUtcWindow(day, zone);
    DayTotals totals;
    for (const ActivityEvent& event : events.GetOverlapping(start, end)) {
        const auto [from, to] = event.ClippedTo(start, end);
        const auto seconds = static_cast<std::int32_t>(std::max<std::int64_t>(0, to - from));
        switch (event.State) {
        case ActivityState::Active:
            totals.Active += seconds;
            break;
        case ActivityState::Passive:
            totals.Passive += seconds;
            break;
        case ActivityState::Idle:
            totals.Idle += seconds;
            break;
        }
    }
    return totals;
}

bool SummaryStore::RecomputeDay(const QDate& day, const QTimeZone& zone)
{
    const DayTotals totals = Compute(m_events, day, zone);
    try {
        PooledConnection connection = m_database.Connections().Open();
        SqliteTransaction transaction(*connection);
        connection->Run(QStringLiteral("INSERT INTO daily_summary(day, active_sec, passive_sec, idle_sec)\n"
                                       "VALUES ($day, $a, $p, $i)\n"
                                       "ON CONFLICT(day) DO UPDATE SET\n"
                                       "active_sec = excluded.active_sec,\n"
                                       "passive_sec = excluded.passive_sec,\n"
                                       "idle_sec = excluded.idle_sec;"),
            SqliteParams()
                .Add("$day", DayKey::Of(day))
                .Add("$a", totals.Active)
                .Add("$p", totals.Passive)
                .Add("$i", totals.Idle));
        transaction.Commit();
    } catch (const SqliteError& error) {
        m_database.ReportSaveFailure(error);
        return false;
    }
    return true;
}

} // namespace qv
