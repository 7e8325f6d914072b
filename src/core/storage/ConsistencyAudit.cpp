#include "storage/ConsistencyAudit.h"

#include "common/WallClock.h"
#include "guard/RuleEnums.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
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
    for (const Stored& summary : summaries) {
        if (leaveOut && summary.day == *leaveOut) {
            continue;
        }
        const SummaryStore::DayTotals computed = SummaryStore::Compute(events, summary.day, zone);
        if (computed == summary.totals) {
            continue;
        }
        const SummaryStore::DayTotals& s = summary.totals;
        findings.push_back({ QStringLiteral("summary-mismatch"),
            DayKey::Of(summary.day) + QStringLiteral(": summary says active ") + Num(s.Active)
                + QStringLiteral("s / passive ") + Num(s.Passive) + QStringLiteral("s / idle ") + Num(s.Idle)
                + QStringLiteral("s, timeline gives ") + Num(computed.Active) + QStringLiteral("s / ")
                + Num(computed.Passive) + QStringLiteral("s / ") + Num(computed.Idle) + QStringLiteral("s") });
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
