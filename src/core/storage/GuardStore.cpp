#include "storage/GuardStore.h"

#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/SqliteTransaction.h"

#include <QHash>
#include <map>
#include <utility>

namespace qv {

namespace {

constexpr int kConstraintFailed = 19; // the engine's SQLITE_CONSTRAINT

qint64 FirstColumn(const SqliteStatement& row)
{
    return row.Int64(0);
}

} // namespace

GuardStore::GuardStore(AppDatabase& database)
    : m_database(database)
{
}

QList<GuardGroup> GuardStore::GetGroups()
{
    PooledConnection connection = m_database.Connections().Open();
    QList<GuardGroup> groups;
    connection->Run(QStringLiteral("SELECT id, name, color, enabled, sort_order, config_json FROM guard_group "
                                   "ORDER BY sort_order, id;"),
        SqliteParams(), [&](const SqliteStatement& row) {
            GuardGroup group;
            group.Id = row.Int64(0);
            group.Name = row.Text(1);
            group.Color = row.Text(2);
            group.Enabled = row.Int64(3) != 0;
            group.SortOrder = row.Int(4);
            group.Config = GroupConfig::FromJson(row.Text(5));
            groups.append(std::move(group));
        });
    QHash<qint64, qsizetype> indexById;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        indexById.insert(groups[i].Id, i);
    }
    connection->Run(QStringLiteral("SELECT id, group_id, match_type, pattern FROM guard_member ORDER BY id;"),
        SqliteParams(), [&](const SqliteStatement& row) {
            const auto owner = indexById.constFind(row.Int64(1));
            const std::optional<MatchType> type = parseMatchType(row.Text(2));
            if (owner == indexById.constEnd() || !type) {
                return;
            }
            groups[*owner].Members.append(GuardMember {
                .Id = row.Int64(0), .GroupId = row.Int64(1), .MatchType = *type, .Pattern = row.Text(3) });
        });
    return groups;
}

qint64 GuardStore::SaveGroup(GuardGroup& group)
{
    PooledConnection connection = m_database.Connections().Open();
    SqliteTransaction transaction(*connection);
    SqliteParams params;
    params.Add("$n", group.Name)
        .Add("$c", group.Color)
        .Add("$e", group.Enabled)
        .Add("$s", group.SortOrder)
        .Add("$j", group.Config.ToJson());
    qint64 id = 0;
    const auto takeId = [&id](const SqliteStatement& row) { id = FirstColumn(row); };
    if (group.Id != 0) {
        params.Add("$id", group.Id);
        const int changed = connection->Run(
            QStringLiteral("UPDATE guard_group SET name=$n, color=$c, enabled=$e, sort_order=$s, config_json=$j\n"
                           "WHERE id=$id; SELECT $id;"),
            params, takeId);
        // A group deleted meanwhile (another screen, or an earlier failed save's id) must not count as
        // saved, whether or not it has members to trip the foreign key.
        if (changed == 0) {
            throw SqliteError(
                kConstraintFailed, QStringLiteral("rule group %1 no longer exists; nothing was saved").arg(group.Id));
        }
    } else {
        connection->Run(QStringLiteral("INSERT INTO guard_group(name, color, enabled, sort_order, config_json)\n"
                                       "VALUES ($n, $c, $e, $s, $j); SELECT last_insert_rowid();"),
            params, takeId);
    }
    connection->Run(QStringLiteral("DELETE FROM guard_member WHERE group_id = $g;"), SqliteParams().Add("$g", id));
    std::vector<std::pair<qsizetype, qint64>> memberIds; // index in group.Members -> new row id
    for (qsizetype i = 0; i < group.Members.size(); ++i) {
        const GuardMember& member = group.Members[i];
        const QString pattern = member.Pattern.trimmed();
        if (pattern.isEmpty()) {
            continue;
        }
        qint64 memberId = 0;
        connection->Run(QStringLiteral("INSERT INTO guard_member(group_id, match_type, pattern) VALUES ($g, $t, $p); "
                                       "SELECT last_insert_rowid();"),
            SqliteParams().Add("$g", id).Add("$t", matchTypeName(member.MatchType)).Add("$p", pattern),
            [&memberId](const SqliteStatement& row) { memberId = FirstColumn(row); });
        memberIds.emplace_back(i, memberId);
    }
    transaction.Commit();
    // Only now: a rolled-back id written into the object would make the next save update a row that
    // never existed.
    group.Id = id;
    for (const auto& [index, memberId] : memberIds) {
        group.Members[index].Id = memberId;
        group.Members[index].GroupId = id;
    }
    m_version.fetch_add(1);
    return id;
}

void GuardStore::DeleteGroup(qint64 id)
{
    m_database.Execute(QStringLiteral("DELETE FROM guard_group WHERE id = $id;"), SqliteParams().Add("$id", id));
    m_version.fetch_add(1);
}

QStringList GuardStore::RuleWebsites()
{
    const std::lock_guard lock(m_rulesMutex);
    RefreshRules();
    return m_websites;
}

std::shared_ptr<const QList<GuardGroup>> GuardStore::Groups()
{
    const std::lock_guard lock(m_rulesMutex);
    RefreshRules();
    return m_groups;
}

void GuardStore::RefreshRules()
{
    // The version is read before the rules: a change racing with the read is read again next time.
    const qint64 version = m_version.load();
    if (version != m_rulesVersion || !m_groups) {
        auto groups = std::make_shared<const QList<GuardGroup>>(GetGroups());
        m_websites = GuardGroup::WebsitesOf(*groups);
        m_groups = std::move(groups);
        m_rulesVersion = version;
    }
}

qint64 GuardStore::LogOpen(OpenRecord& record)
{
    try {
        record.Id = m_database.ExecuteInsert(
            QStringLiteral("INSERT INTO guard_open(group_id, ts, local_day, outcome, tier, reason, wait_sec, "
                           "session_sec, used_sec, target)\n"
                           "VALUES ($g, $ts, $day, $o, $tier, $r, $w, $s, $u, $target);\n"
                           "SELECT last_insert_rowid();"),
            SqliteParams()
                .Add("$g", record.GroupId)
                .Add("$ts", record.Ts)
                .Add("$day", DayKey::Of(record.LocalDay))
                .Add("$o", openOutcomeName(record.Outcome))
                .Add("$tier", record.Tier)
                .Add("$r", limitReasonName(record.Reason))
                .Add("$w", record.WaitSec)
                .Add("$s", record.SessionSec)
                .Add("$u", record.UsedSec)
                .Add("$target", record.Target));
    } catch (const SqliteError& error) {
        record.Id = 0;
        m_database.ReportSaveFailure(error);
    }
    return record.Id;
}

void GuardStore::UpdateUsed(qint64 id, int usedSec)
{
    try {
        m_database.Execute(QStringLiteral("UPDATE guard_open SET used_sec = $u WHERE id = $id;"),
            SqliteParams().Add("$u", usedSec).Add("$id", id));
    } catch (const SqliteError& error) {
        m_database.ReportSaveFailure(error);
    }
}

bool GuardStore::PausedOn(const QDate& day)
{
    return m_database
        .QueryOne<bool>(QStringLiteral("SELECT 1 FROM guard_open WHERE outcome = $o AND local_day = $day LIMIT 1;"),
            SqliteParams().Add("$o", openOutcomeName(OpenOutcome::QuickDisable)).Add("$day", DayKey::Of(day)),
            [](const SqliteStatement&) { return true; })
        .has_value();
}

QDate GuardStore::LastPauseDay()
{
    // Walks the day index from its end; pauses are at most one a day, so the first hit is near it.
    return m_database
        .QueryOne<QDate>(QStringLiteral("SELECT local_day FROM guard_open WHERE outcome = $o\n"
                                        "ORDER BY local_day DESC LIMIT 1;"),
            SqliteParams().Add("$o", openOutcomeName(OpenOutcome::QuickDisable)),
            [](const SqliteStatement& row) { return DayKey::TryParse(row.Text(0)); })
        .value_or(QDate());
}

std::vector<GroupDayStats> GuardStore::GetStats(const QDate& first, const QDate& last)
{
    std::map<std::pair<QDate, qint64>, GroupDayStats> entries; // ordered by day, then group id
    PooledConnection connection = m_database.Connections().Open();
    connection->Run(QStringLiteral("SELECT group_id, local_day, outcome, COUNT(*), SUM(used_sec) FROM guard_open\n"
                                   "WHERE group_id IS NOT NULL AND local_day BETWEEN $f AND $t\n"
                                   "GROUP BY group_id, local_day, outcome;"),
        SqliteParams().Add("$f", DayKey::Of(first)).Add("$t", DayKey::Of(last)), [&](const SqliteStatement& row) {
            const qint64 groupId = row.Int64(0);
            const QDate day = DayKey::Parse(row.Text(1));
            GroupDayStats& entry = entries[{ day, groupId }];
            entry.GroupId = groupId;
            entry.Day = day;
            entry.UsedSec += row.IsNull(4) ? 0 : row.Int(4);
            const int count = row.Int(3);
            switch (parseOpenOutcome(row.Text(2)).value_or(OpenOutcome::QuickDisable)) {
            case OpenOutcome::Opened:
                entry.Opens += count;
                break;
            case OpenOutcome::Skipped:
                entry.Skips += count;
                break;
            case OpenOutcome::Overridden:
                entry.Opens += count;
                entry.Overrides += count;
                break;
            case OpenOutcome::Blocked:
                entry.Blocks += count;
                break;
            case OpenOutcome::QuickDisable:
                break; // pauses, and outcomes that do not parse, add no count
            }
        });
    std::vector<GroupDayStats> result;
    result.reserve(entries.size());
    for (auto& [key, entry] : entries) {
        result.push_back(entry);
    }
    return result;
}

std::vector<OpenRecord> GuardStore::GetOpens(const QDate& first, const QDate& last)
{
    return m_database.Query<OpenRecord>(
        QStringLiteral(
            "SELECT id, group_id, ts, local_day, outcome, tier, reason, wait_sec, session_sec, used_sec, target\n"
            "FROM guard_open WHERE local_day >= $from AND local_day <= $to ORDER BY ts, id;"),
        SqliteParams().Add("$from", DayKey::Of(first)).Add("$to", DayKey::Of(last)), [](const SqliteStatement& row) {
            OpenRecord record;
            record.Id = row.Int64(0);
            if (!row.IsNull(1)) {
                record.GroupId = row.Int64(1);
            }
            record.Ts = row.Int64(2);
            record.LocalDay = DayKey::Parse(row.Text(3));
            record.Outcome = parseOpenOutcome(row.Text(4)).value_or(OpenOutcome::Opened);
            record.Tier = row.Int(5);
            record.Reason = parseLimitReason(row.Text(6)).value_or(LimitReason::None);
            record.WaitSec = row.Int(7);
            record.SessionSec = row.Int(8);
            record.UsedSec = row.Int(9);
            record.Target = row.Text(10);
            return record;
        });
}

} // namespace qv
