#include "storage/SchemaMigrator.h"

#include "common/MatchType.h"
#include "guard/GuardGroup.h"
#include "guard/GuardMember.h"
#include "matching/PatternMatcher.h"
#include "storage/DefaultRules.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteTransaction.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Version 0: the tables every database has, some of them no longer used but kept for the format.
const char* const kBaseSchema = R"(
CREATE TABLE category (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    disposition TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#888888',
    is_default INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE category_match (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    priority INTEGER NOT NULL DEFAULT 100,
    match_type TEXT NOT NULL,
    pattern TEXT NOT NULL,
    category_id INTEGER NOT NULL REFERENCES category(id) ON DELETE CASCADE
);
CREATE INDEX ix_category_match_priority ON category_match(priority);
CREATE TABLE activity_event (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    start_ts INTEGER NOT NULL,
    duration_sec INTEGER NOT NULL DEFAULT 0,
    app TEXT NOT NULL,
    title TEXT NOT NULL DEFAULT '',
    activity_state TEXT NOT NULL,
    category_id INTEGER REFERENCES category(id) ON DELETE SET NULL
);
CREATE INDEX ix_activity_event_start ON activity_event(start_ts);
CREATE INDEX ix_activity_event_category ON activity_event(category_id);
CREATE TABLE daily_summary (
    day TEXT PRIMARY KEY,
    active_sec INTEGER NOT NULL DEFAULT 0,
    passive_sec INTEGER NOT NULL DEFAULT 0,
    idle_sec INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE daily_category_summary (
    day TEXT NOT NULL,
    category_id INTEGER NOT NULL REFERENCES category(id) ON DELETE CASCADE,
    seconds INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, category_id)
);
CREATE TABLE rule (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    enabled INTEGER NOT NULL DEFAULT 1,
    trigger_json TEXT NOT NULL DEFAULT '{}',
    action_json TEXT NOT NULL DEFAULT '{}'
);
CREATE TABLE setting (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)";

// Version 2: the rules ("guard groups"), their members and the log of visits. Files of the oldest
// program can hold these tables while still at version 1, hence IF NOT EXISTS (the stored schema text
// is the same either way).
const char* const kRuleSchema = R"(
CREATE TABLE IF NOT EXISTS guard_group (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#C2410C',
    enabled INTEGER NOT NULL DEFAULT 1,
    sort_order INTEGER NOT NULL DEFAULT 0,
    config_json TEXT NOT NULL DEFAULT '{}'
);
CREATE TABLE IF NOT EXISTS guard_member (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id INTEGER NOT NULL REFERENCES guard_group(id) ON DELETE CASCADE,
    match_type TEXT NOT NULL,
    pattern TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_guard_member_group ON guard_member(group_id);
CREATE TABLE IF NOT EXISTS guard_open (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id INTEGER REFERENCES guard_group(id) ON DELETE CASCADE,
    ts INTEGER NOT NULL,
    local_day TEXT NOT NULL,
    outcome TEXT NOT NULL,
    tier INTEGER NOT NULL DEFAULT 1,
    reason TEXT NOT NULL DEFAULT 'None',
    wait_sec INTEGER NOT NULL DEFAULT 0,
    session_sec INTEGER NOT NULL DEFAULT 0,
    used_sec INTEGER NOT NULL DEFAULT 0,
    target TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_guard_open_day ON guard_open(local_day, group_id);
)";

// Run by every migration, so it must be repeatable.
const char* const kAlertSchema = R"(
CREATE TABLE IF NOT EXISTS alert_log (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ts INTEGER NOT NULL,
    local_day TEXT NOT NULL,
    kind TEXT NOT NULL,
    source TEXT NOT NULL,
    message TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ix_alert_log_ts ON alert_log(ts);
)";

void exec(SqliteConnection& connection, const char* text)
{
    connection.Exec(QString::fromUtf8(text));
}

} // namespace

void SchemaMigrator::Migrate(SqliteConnection& connection)
{
    const int version = GetUserVersion(connection);
    if (version > 10) {
        return; // current, or written by a newer program: leave it alone
    }
    SqliteTransaction transaction(connection);
    if (version <= 0) {
        exec(connection, kBaseSchema);
        SeedDefaults(connection);
    }
    if (version < 2) {
        exec(connection, kRuleSchema);
        SeedGuardDefaults(connection);
    }
    if (version < 3) {
        MigrateToDefaultRules(connection);
    }
    if (version < 7) {
        DropRemovedGuardFeatures(connection);
    }
    if (version < 8) {
        DropRemovedProgressSystem(connection);
    }
    if (version < 9) {
        AddActivityEndIndex(connection);
    }
    if (version < 10) {
        exec(connection,
            "DELETE FROM setting WHERE key IN ('confession_text', 'settings_lock_sentence', 'focus_quotes');");
    }
    exec(connection, kAlertSchema);
    SetUserVersion(connection, CurrentVersion);
    transaction.Commit();
}

int SchemaMigrator::GetUserVersion(SqliteConnection& connection)
{
    int version = 0;
    connection.Run(QStringLiteral("PRAGMA user_version;"), SqliteParams(),
        [&](const SqliteStatement& row) { version = row.Int(0); });
    return version;
}

void SchemaMigrator::SetUserVersion(SqliteConnection& connection, int version)
{
    // A pragma takes no bound parameter; the text is built from an integer only.
    connection.Exec(QStringLiteral("PRAGMA user_version = ") + QString::number(version) + QStringLiteral(";"));
}

bool SchemaMigrator::HasColumn(SqliteConnection& connection, const QString& table, const QString& column)
{
    qint64 count = 0;
    connection.Run(QStringLiteral("SELECT COUNT(*) FROM pragma_table_xinfo($table) WHERE name = $column;"),
        SqliteParams().Add("$table", table).Add("$column", column),
        [&](const SqliteStatement& row) { count = row.Int64(0); });
    return count > 0;
}

void SchemaMigrator::SeedSetting(SqliteConnection& connection, const QString& key, const QString& value)
{
    connection.Run(QStringLiteral("INSERT OR IGNORE INTO setting(key, value) VALUES ($k, $v);"),
        SqliteParams().Add("$k", key).Add("$v", value));
}

void SchemaMigrator::SeedDefaults(SqliteConnection& connection)
{
    SeedSetting(connection, QStringLiteral("poll_interval_sec"), QStringLiteral("4"));
    SeedSetting(connection, QStringLiteral("idle_threshold_sec"), QStringLiteral("120"));
}

void SchemaMigrator::SeedGuardDefaults(SqliteConnection& connection)
{
    SeedSetting(connection, QStringLiteral("loosen_delay_sec"), QStringLiteral("60"));
}

void SchemaMigrator::DropRemovedGuardFeatures(SqliteConnection& connection)
{
    exec(connection, "DROP TABLE IF EXISTS practice_log;");
    if (HasColumn(connection, QStringLiteral("guard_open"), QStringLiteral("note"))) {
        exec(connection, "ALTER TABLE guard_open DROP COLUMN note;");
    }
}

void SchemaMigrator::DropRemovedProgressSystem(SqliteConnection& connection)
{
    exec(connection, "DELETE FROM setting WHERE key = 'gamification';");
    if (HasColumn(connection, QStringLiteral("daily_summary"), QStringLiteral("goal_met"))) {
        exec(connection, "ALTER TABLE daily_summary DROP COLUMN goal_met;");
    }
    if (HasColumn(connection, QStringLiteral("daily_summary"), QStringLiteral("points"))) {
        exec(connection, "ALTER TABLE daily_summary DROP COLUMN points;");
    }
}

void SchemaMigrator::AddActivityEndIndex(SqliteConnection& connection)
{
    if (!HasColumn(connection, QStringLiteral("activity_event"), QStringLiteral("end_ts"))) {
        exec(connection,
            "ALTER TABLE activity_event ADD COLUMN end_ts INTEGER GENERATED ALWAYS AS (start_ts + duration_sec) "
            "VIRTUAL;");
    }
    exec(connection, "CREATE INDEX IF NOT EXISTS ix_activity_event_end ON activity_event(end_ts);");
}

qint64 SchemaMigrator::InsertGroup(SqliteConnection& connection, const GuardGroup& group)
{
    qint64 id = 0;
    connection.Run(QStringLiteral("INSERT INTO guard_group(name, color, enabled, sort_order, config_json)\n"
                                  "VALUES ($n, $c, $e, $o, $j); SELECT last_insert_rowid();"),
        SqliteParams()
            .Add("$n", group.Name)
            .Add("$c", group.Color)
            .Add("$e", group.Enabled)
            .Add("$o", group.SortOrder)
            .Add("$j", group.Config.ToJson()),
        [&](const SqliteStatement& row) { id = row.Int64(0); });
    for (const GuardMember& member : group.Members) {
        connection.Run(QStringLiteral("INSERT INTO guard_member(group_id, match_type, pattern) VALUES ($g, $t, $p);"),
            SqliteParams().Add("$g", id).Add("$t", matchTypeName(member.MatchType)).Add("$p", member.Pattern));
    }
    return id;
}

void SchemaMigrator::MigrateToDefaultRules(SqliteConnection& connection)
{
    struct OldRule {
        qint64 id;
        QString name;
    };
    std::vector<OldRule> oldRules;
    connection.Run(
        QStringLiteral("SELECT id, name FROM guard_group;"), SqliteParams(), [&](const SqliteStatement& row) {
            oldRules.push_back({ row.Int64(0), row.Text(1) });
        });
    const bool legacy = oldRules.size() == 1 && oldRules.front().name == QLatin1String("Distractions");
    if (!oldRules.empty() && !legacy) {
        return; // the user's own rules stay as they are
    }

    QList<GuardGroup> rules = DefaultRules::Create();
    for (GuardGroup& rule : rules) {
        rule.Id = InsertGroup(connection, rule);
    }
    if (oldRules.empty()) {
        return;
    }

    // The one rule of the oldest files becomes the starter rules, plus "Other" for what they lack.
    const qint64 oldId = oldRules.front().id;
    const auto memberKey = [](MatchType type, const QString& pattern) -> QString {
        return matchTypeName(type) + QLatin1Char('|') + pattern.toLower();
    };
    QSet<QString> starterKeys;
    for (const GuardGroup& rule : std::as_const(rules)) {
        for (const GuardMember& member : rule.Members) {
            starterKeys.insert(memberKey(member.MatchType, member.Pattern));
        }
    }
    QList<GuardMember> leftovers;
    connection.Run(QStringLiteral("SELECT match_type, pattern FROM guard_member WHERE group_id = $g;"),
        SqliteParams().Add("$g", oldId), [&](const SqliteStatement& row) {
            const std::optional<MatchType> type = parseMatchType(row.Text(0));
            if (!type) {
                return; // a member type no program version knows: dropped
            }
            GuardMember member;
            member.MatchType = *type;
            member.Pattern = row.Text(1);
            if (!starterKeys.contains(memberKey(member.MatchType, member.Pattern))) {
                leftovers.append(member);
            }
        });
    if (!leftovers.isEmpty()) {
        GuardGroup other;
        other.Name = QStringLiteral("Other");
        other.Color = QStringLiteral("#4B5563");
        other.Enabled = true;
        other.SortOrder = static_cast<int>(rules.size());
        other.Members = leftovers;
        other.Id = InsertGroup(connection, other);
        rules.append(other);
    }

    struct Visit {
        qint64 id;
        QString target;
    };
    std::vector<Visit> visits;
    connection.Run(QStringLiteral("SELECT id, target FROM guard_open WHERE group_id = $g;"),
        SqliteParams().Add("$g", oldId), [&](const SqliteStatement& row) {
            visits.push_back({ row.Int64(0), row.Text(1) });
        });
    const QString separator = QStringLiteral(" \u00B7 ");
    for (const Visit& visit : visits) {
        const qsizetype at = visit.target.indexOf(separator);
        const QString app = at < 0 ? visit.target : visit.target.left(at);
        const QString title = at < 0 ? QString() : visit.target.mid(at + separator.size());
        const auto matches = [&](const GuardGroup& rule) {
            return std::any_of(rule.Members.cbegin(), rule.Members.cend(), [&](const GuardMember& member) {
                return PatternMatcher::IsMatch(member.MatchType, member.Pattern, app, title);
            });
        };
        const GuardGroup* chosen = nullptr;
        for (const GuardGroup& rule : std::as_const(rules)) {
            if (rule.Enabled && matches(rule)) {
                chosen = &rule;
                break;
            }
        }
        for (qsizetype i = 0; chosen == nullptr && i < rules.size(); ++i) {
            if (matches(rules[i])) {
                chosen = &rules[i];
            }
        }
        if (chosen == nullptr) {
            chosen = &rules.front();
        }
        connection.Run(QStringLiteral("UPDATE guard_open SET group_id = $n WHERE id = $id;"),
            SqliteParams().Add("$n", chosen->Id).Add("$id", visit.id));
    }
    // The old members go with it by cascade; the re-pointed visits stay.
    connection.Run(QStringLiteral("DELETE FROM guard_group WHERE id = $g;"), SqliteParams().Add("$g", oldId));
}

} // namespace qv
