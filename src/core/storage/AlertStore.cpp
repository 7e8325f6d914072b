#include "storage/AlertStore.h"

#include "storage/AppDatabase.h"
#include "storage/DayKey.h"

namespace qv {

AlertStore::AlertStore(AppDatabase& database)
    : m_database(database)
{
}

void AlertStore::Add(const AlertRecord& record)
{
    try {
        m_database.Execute(QStringLiteral("INSERT INTO alert_log(ts, local_day, kind, source, message)\n"
                                          "VALUES ($ts, $day, $kind, $source, $message);"),
            SqliteParams()
                .Add("$ts", record.When.toSecsSinceEpoch())
                .Add("$day", DayKey::Of(record.Day))
                .Add("$kind", alertKindName(record.Kind))
                .Add("$source", record.Source)
                .Add("$message", record.Message));
    } catch (const SqliteError& error) {
        m_database.ReportSaveFailure(error);
        return;
    }
    m_version.fetch_add(1);
}

std::vector<AlertRecord> AlertStore::GetRecent(int count)
{
    return m_database.Query<AlertRecord>(
        QStringLiteral(
            "SELECT ts, local_day, kind, source, message FROM alert_log ORDER BY ts DESC, id DESC LIMIT $l;"),
        SqliteParams().Add("$l", count), [](const SqliteStatement& row) {
            return AlertRecord {
                .When = QDateTime::fromSecsSinceEpoch(row.Int64(0), Qt::UTC),
                .Day = DayKey::Parse(row.Text(1)),
                .Kind = parseAlertKind(row.Text(2)).value_or(AlertKind::Warning),
                .Source = row.Text(3),
                .Message = row.Text(4),
            };
        });
}

std::optional<QDateTime> AlertStore::LastRaised(AlertKind kind, const QString& source)
{
    const std::optional<std::optional<qint64>> latest = m_database.QueryOne<std::optional<qint64>>(
        QStringLiteral("SELECT MAX(ts) FROM alert_log WHERE kind = $kind AND source = $source;"),
        SqliteParams().Add("$kind", alertKindName(kind)).Add("$source", source),
        [](const SqliteStatement& row) { return row.IsNull(0) ? std::nullopt : std::optional<qint64>(row.Int64(0)); });
    if (!latest || !*latest) {
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(**latest, Qt::UTC);
}

void AlertStore::Clear()
{
    m_database.Execute(QStringLiteral("DELETE FROM alert_log;"));
    m_version.fetch_add(1);
}

} // namespace qv
