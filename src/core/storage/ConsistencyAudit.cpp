#include "storage/ConsistencyAudit.h"

#include "common/WallClock.h"
#include "guard/RuleEnums.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/IActivityEventStore.h"
#include "storage/SummaryStore.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qv {

namespace {

QString Num(qint64 value)
{
    return QString::number(value);
}

} // namespace

std::vector<AuditFinding> ConsistencyAudit::Run(AppDatabase& database, IActivityEventStore& events,
    const std::optional<QTimeZone>& zone, const std::optional<QDate>& leaveOut)
{
    const QTimeZone tz = zone.value_or(QTimeZone::systemTimeZone());
    std::vector<AuditFinding> findings;
    AuditEvents(database, findings);
    AuditSummaries(database, events, tz, leaveOut, findings);
    AuditOpens(database, tz, findings);
    return findings;
}

void ConsistencyAudit::AuditEvents(AppDatabase& database, std::vector<AuditFinding>& findings)
{
    qint64 latestEnd = std::numeric_limits<qint64>::min();
    qint64 previousId = 0;
    database.Query<int>(
        QStringLiteral("SELECT id, start_ts, duration_sec, app FROM activity_event ORDER BY start_ts, id;"),
        SqliteParams(), [&](const SqliteStatement& row) {
            const qint64 id = row.Int64(0);
            const qint64 start = row.Int64(1);
            const qint64 duration = row.Int64(2);
            const QString app = row.Text(3);
            if (duration < 0) {
                findings.push_back({ QStringLiteral("event-negative-duration"),
                    QStringLiteral("event ") + Num(id) + QStringLiteral(" (") + app + QStringLiteral(") has duration ")
                        + Num(duration) + QStringLiteral("s") });
            } else if (start < latestEnd) {
                findings.push_back({ QStringLiteral("event-overlap"),
                    QStringLiteral("event ") + Num(id) + QStringLiteral(" (") + app + QStringLiteral(") starts ")
                        + Num(latestEnd - start) + QStringLiteral("s before event ") + Num(previousId)
                        + QStringLiteral(" ends") });
            }
            latestEnd = std::max(latestEnd, start + std::max<qint64>(duration, 0));
            previousId = id;
            return 0;
        });
}

void ConsistencyAudit::AuditSummaries(AppDatabase& database, IActivityEventStore& events, const QTimeZone& zone,
    const std::optional<QDate>& leaveOut, std::vector<AuditFinding>& findings)
{
    struct Stored {
        QDate day;
        SummaryStore::DayTotals totals;
    };
    const std::vector<Stored> summaries = database.Query<Stored>(
        QStringLiteral("SELECT day, active_sec, passive_sec, idle_sec FROM daily_summary ORDER BY day;"),
        SqliteParams(), [](const SqliteStatement& row) {
            return Stored { DayKey::Parse(row.Text(0)), { row.Int(1), row.Int(2), row.Int(3) } };
        });
    // The timeline is read once, a stretch of summary days at a time: each read covers up to a month of
    // days, and every stretch of use read is shared out over the day windows it meets, clipped to each as
    // the day's own computation clips it. Reading day by day would query once per stored day.
    std::vector<Stored> days;
    days.reserve(summaries.size());
    for (const Stored& summary : summaries) {
        if (!leaveOut || summary.day != *leaveOut) {
            days.push_back(summary);
        }
    }
    constexpr qint64 kDaysPerRead = 31;
    std::vector<std::pair<std::int64_t, std::int64_t>> windows;
    std::vector<SummaryStore::DayTotals> computed;
    for (std::size_t first = 0; first < days.size();) {
        std::size_t last = first + 1;
        while (last < days.size() && days[first].day.daysTo(days[last].day) < kDaysPerRead) {
            ++last;
        }
        windows.clear();
        for (std::size_t i = first; i < last; ++i) {
            windows.push_back(SummaryStore::LocalDayToUtcWindow(days[i].day, zone));
        }
        computed.assign(last - first, SummaryStore::DayTotals {});
        for (const ActivityEvent& event : events.GetOverlapping(windows.front().first, windows.back().second)) {
            // The first window that ends after the stretch begins, then each one it still reaches.
            auto window = std::partition_point(windows.begin(), windows.end(),
                [&](const std::pair<std::int64_t, std::int64_t>& w) { return w.second <= event.StartTs; });
            for (; window != windows.end(); ++window) {
                const auto [from, to] = event.ClippedTo(window->first, window->second);
                const auto seconds = static_cast<std::int32_t>(std::max<std::int64_t>(0, to - from));
                if (seconds == 0 && window->first >= event.StartTs) {
                    break;
                }
                SummaryStore::DayTotals& totals = computed[static_cast<std::size_t>(window - windows.begin())];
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
        }
        for (std::size_t i = first; i < last; ++i) {
            const SummaryStore::DayTotals& c = computed[i - first];
            const SummaryStore::DayTotals& s = days[i].totals;
            if (c == s) {
                continue;
            }
            findings.push_back({ QStringLiteral("summary-mismatch"),
                DayKey::Of(days[i].day) + QStringLiteral(": summary says active ") + Num(s.Active)
                    + QStringLiteral("s / passive ") + Num(s.Passive) + QStringLiteral("s / idle ") + Num(s.Idle)
                    + QStringLiteral("s, timeline gives ") + Num(c.Active) + QStringLiteral("s / ") + Num(c.Passive)
                    + QStringLiteral("s / ") + Num(c.Idle) + QStringLiteral("s") });
        }
        first = last;
    }
}

void ConsistencyAudit::AuditOpens(AppDatabase& database, const QTimeZone& zone, std::vector<AuditFinding>& findings)
{
    database.Query<int>(
        QStringLiteral("SELECT id, ts, local_day, outcome, session_sec, used_sec FROM guard_open ORDER BY ts, id;"),
        SqliteParams(), [&](const SqliteStatement& row) {
            const qint64 id = row.Int64(0);
            const qint64 ts = row.Int64(1);
            const QString storedDay = row.Text(2);
            const QString outcomeText = row.Text(3);
            const std::optional<OpenOutcome> outcome = parseOpenOutcome(outcomeText);
            if (!outcome) {
                throw std::runtime_error(QString(QStringLiteral("guard_open ") + Num(id)
                    + QStringLiteral(" has an unknown outcome \"") + outcomeText + QStringLiteral("\""))
                                             .toStdString());
            }
            const qint64 session = row.Int64(4);
            const qint64 used = row.Int64(5);
            const QString prefix = QStringLiteral("open ") + Num(id) + QStringLiteral(": ");
            if (used < 0) {
                findings.push_back({ QStringLiteral("open-negative-used"),
                    prefix + QStringLiteral("used ") + Num(used) + QStringLiteral("s") });
            }
            if ((*outcome == OpenOutcome::Skipped || *outcome == OpenOutcome::Blocked) && used > 0) {
                findings.push_back({ QStringLiteral("open-skip-with-usage"),
                    prefix + openOutcomeName(*outcome) + QStringLiteral(" but ") + Num(used)
                        + QStringLiteral("s of use were booked on it") });
            }
            if (*outcome == OpenOutcome::Opened && used > session + 10) {
                findings.push_back({ QStringLiteral("open-used-exceeds-allowance"),
                    prefix + QStringLiteral("used ") + Num(used) + QStringLiteral("s of a ") + Num(session)
                        + QStringLiteral("s visit") });
            }
            const QString actualDay = DayKey::Of(WallClock::DayOf(ts, zone));
            if (actualDay != storedDay) {
                findings.push_back({ QStringLiteral("open-day-mismatch"),
                    prefix + QStringLiteral("logged for ") + storedDay + QStringLiteral(" but happened on ")
                        + actualDay });
            }
            return 0;
        });
}

} // namespace qv
