#include "storage/SchemaMigrator.h"

#include "StorageFixture.h"
#include "storage/AppDatabase.h"
#include "storage/DefaultRules.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteTransaction.h"

#include <QStringList>
#include <chrono>
#include <map>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

// The tables of the oldest files, written out here as those programs made them: daily_summary still
// with the progress columns of early versions.
const char* const kOldBase = R"(
CREATE TABLE category (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, disposition TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#888888', is_default INTEGER NOT NULL DEFAULT 0);
CREATE TABLE category_match (id INTEGER PRIMARY KEY AUTOINCREMENT, priority INTEGER NOT NULL DEFAULT 100,
    match_type TEXT NOT NULL, pattern TEXT NOT NULL,
    category_id INTEGER NOT NULL REFERENCES category(id) ON DELETE CASCADE);
CREATE INDEX ix_category_match_priority ON category_match(priority);
CREATE TABLE activity_event (id INTEGER PRIMARY KEY AUTOINCREMENT, start_ts INTEGER NOT NULL,
    duration_sec INTEGER NOT NULL DEFAULT 0, app TEXT NOT NULL, title TEXT NOT NULL DEFAULT '',
    activity_state TEXT NOT NULL, category_id INTEGER REFERENCES category(id) ON DELETE SET NULL);
CREATE INDEX ix_activity_event_start ON activity_event(start_ts);
CREATE INDEX ix_activity_event_category ON activity_event(category_id);
CREATE TABLE daily_summary (day TEXT PRIMARY KEY, active_sec INTEGER NOT NULL DEFAULT 0,
    passive_sec INTEGER NOT NULL DEFAULT 0, idle_sec INTEGER NOT NULL DEFAULT 0);
CREATE TABLE daily_category_summary (day TEXT NOT NULL,
    category_id INTEGER NOT NULL REFERENCES category(id) ON DELETE CASCADE, seconds INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, category_id));
CREATE TABLE rule (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, enabled INTEGER NOT NULL DEFAULT 1,
    trigger_json TEXT NOT NULL DEFAULT '{}', action_json TEXT NOT NULL DEFAULT '{}');
CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

const char* const kOldRules = R"(
CREATE TABLE guard_group (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#C2410C', enabled INTEGER NOT NULL DEFAULT 1, sort_order INTEGER NOT NULL DEFAULT 0,
    config_json TEXT NOT NULL DEFAULT '{}');
CREATE TABLE guard_member (id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id INTEGER NOT NULL REFERENCES guard_group(id) ON DELETE CASCADE, match_type TEXT NOT NULL,
    pattern TEXT NOT NULL);
CREATE INDEX ix_guard_member_group ON guard_member(group_id);
CREATE TABLE guard_open (id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id INTEGER REFERENCES guard_group(id) ON DELETE CASCADE, ts INTEGER NOT NULL, local_day TEXT NOT NULL,
    outcome TEXT NOT NULL, tier INTEGER NOT NULL DEFAULT 1, reason TEXT NOT NULL DEFAULT 'None',
    wait_sec INTEGER NOT NULL DEFAULT 0, session_sec INTEGER NOT NULL DEFAULT 0, used_sec INTEGER NOT NULL DEFAULT 0,
    target TEXT NOT NULL DEFAULT '');
CREATE INDEX ix_guard_open_day ON guard_open(local_day, group_id);
)";

class SchemaMigration : public testing::StorageFixture {
public:
    // A file as the program of that version left it, with some data of the user's in it.
    void BuildOldFile(int version, bool withRules)
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF;")); // test files need no durability
        db.Exec(QString::fromUtf8(kOldBase));
        if (version < 8) {
            db.Exec(QStringLiteral("ALTER TABLE daily_summary ADD COLUMN goal_met INTEGER NOT NULL DEFAULT 0;"
                                   "ALTER TABLE daily_summary ADD COLUMN points INTEGER NOT NULL DEFAULT 0;"));
        }
        if (withRules) {
            db.Exec(QString::fromUtf8(kOldRules));
            if (version < 7) {
                db.Exec(QStringLiteral("ALTER TABLE guard_open ADD COLUMN note TEXT NOT NULL DEFAULT '';"
                                       "CREATE TABLE practice_log (id INTEGER PRIMARY KEY, ts INTEGER NOT NULL);"));
            }
        }
        if (version >= 9) {
            db.Exec(QStringLiteral("ALTER TABLE activity_event ADD COLUMN end_ts INTEGER GENERATED ALWAYS AS "
                                   "(start_ts + duration_sec) VIRTUAL;"
                                   "CREATE INDEX ix_activity_event_end ON activity_event(end_ts);"));
        }
        std::map<QString, QString> settings {
            { QStringLiteral("poll_interval_sec"), QStringLiteral("4") },
            { QStringLiteral("idle_threshold_sec"), QStringLiteral("300") },
        };
        if (version >= 2) {
            settings[QStringLiteral("loosen_delay_sec")] = QStringLiteral("45");
        }
        if (version < 8) {
            settings[QStringLiteral("gamification")] = QStringLiteral("{}");
        }
        if (version < 10) {
            settings[QStringLiteral("confession_text")] = QStringLiteral("x");
            settings[QStringLiteral("settings_lock_sentence")] = QStringLiteral("y");
        }
        settings[QStringLiteral("focus_quotes")] = QStringLiteral("[\"z\"]");
        for (const auto& [key, value] : settings) {
            db.Run(QStringLiteral("INSERT INTO setting(key, value) VALUES ($k, $v);"),
                SqliteParams().Add("$k", key).Add("$v", value));
        }
        db.Exec(QStringLiteral("INSERT INTO activity_event(start_ts, duration_sec, app, title, activity_state) "
                               "VALUES (1700000000, 60, 'code.exe', 'main.cpp', 'Active');"
                               "INSERT INTO daily_summary(day, active_sec) VALUES ('2023-11-14', 60);"));
        db.Exec(QStringLiteral("PRAGMA user_version = ") + QString::number(version) + QStringLiteral(";"));
    }

    void AddRule(const QString& name, const std::vector<std::pair<QString, QString>>& members)
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF;")); // test files need no durability
        qint64 id = 0;
        db.Run(QStringLiteral("INSERT INTO guard_group(name) VALUES ($n); SELECT last_insert_rowid();"),
            SqliteParams().Add("$n", name), [&](const SqliteStatement& row) { id = row.Int64(0); });
        for (const auto& [type, pattern] : members) {
            db.Run(QStringLiteral("INSERT INTO guard_member(group_id, match_type, pattern) VALUES ($g, $t, $p);"),
                SqliteParams().Add("$g", id).Add("$t", type).Add("$p", pattern));
        }
        m_lastRuleId = id;
    }

    // A logged visit of the last added rule; returns its id.
    qint64 AddVisit(const QString& target)
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF;")); // test files need no durability
        qint64 id = 0;
        db.Run(QStringLiteral("INSERT INTO guard_open(group_id, ts, local_day, outcome, target) "
                              "VALUES ($g, 1700000000, '2023-11-14', 'Opened', $t); SELECT last_insert_rowid();"),
            SqliteParams().Add("$g", m_lastRuleId).Add("$t", target),
            [&](const SqliteStatement& row) { id = row.Int64(0); });
        return id;
    }

    QStringList Strings(const QString& query, const SqliteParams& params = SqliteParams())
    {
        AppDatabase database(DbPath());
        QStringList values;
        for (const QString& value : database.Query<QString>(query, params, [](const SqliteStatement& row) {
                 QStringList columns;
                 for (int i = 0; i < row.ColumnCount(); ++i) {
                     columns << (row.IsNull(i) ? QStringLiteral("NULL") : row.Text(i));
                 }
                 return columns.join(QLatin1Char('|'));
             })) {
            values << value;
        }
        return values;
    }

    // Every table, index and column with its declaration: what a program of this version relies on.
    QStringList Shape(const QString& path)
    {
        SqliteConnection db(path, 0ms);
        QStringList shape;
        QStringList tables;
        db.Run(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' "
                              "ORDER BY type, name;"),
            SqliteParams(), [&](const SqliteStatement& row) {
                shape << row.Text(0) + QLatin1Char(' ') + row.Text(1) + QStringLiteral(" on ") + row.Text(2);
                if (row.Text(0) == QLatin1String("table")) {
                    tables << row.Text(1);
                }
            });
        for (const QString& table : tables) {
            db.Run(
                QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo($t);"),
                SqliteParams().Add("$t", table), [&](const SqliteStatement& row) {
                    QStringList column { table };
                    for (int i = 0; i < 6; ++i) {
                        column << (row.IsNull(i) ? QStringLiteral("NULL") : row.Text(i));
                    }
                    shape << column.join(QLatin1Char(' '));
                });
        }
        return shape;
    }

    QStringList FreshShape()
    {
        const QString fresh = Path("fresh.db");
        AppDatabase(fresh).Initialize();
        return Shape(fresh);
    }

    int Version()
    {
        SqliteConnection db(DbPath(), 0ms);
        return SchemaMigrator::GetUserVersion(db);
    }

    qint64 m_lastRuleId = 0;
};

TEST_F(SchemaMigration, NewFileGetsTheWholeSchemaSeedsAndStarterRules)
{
    AppDatabase database(DbPath());
    database.Initialize();
    EXPECT_EQ(Version(), 11);
    EXPECT_EQ(Strings(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                     "'sqlite_%' ORDER BY name;")),
        QStringList({ "activity_event", "alert_log", "category", "category_match", "daily_category_summary",
            "daily_summary", "guard_group", "guard_member", "guard_open", "rule", "setting" }));
    EXPECT_EQ(Strings(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL "
                                     "ORDER BY name;")),
        QStringList({ "ix_activity_event_category", "ix_activity_event_end", "ix_activity_event_start",
            "ix_alert_log_ts", "ix_category_match_priority", "ix_guard_member_group", "ix_guard_open_day" }));
    EXPECT_EQ(Strings(QStringLiteral("SELECT key, value FROM setting ORDER BY key;")),
        QStringList({ "idle_threshold_sec|120", "loosen_delay_sec|60", "poll_interval_sec|4" }));

    const QList<GuardGroup> starters = DefaultRules::Create();
    const QStringList groups = Strings(QStringLiteral("SELECT name, color, enabled, sort_order, config_json, "
                                                      "(SELECT COUNT(*) FROM guard_member m WHERE m.group_id = g.id) "
                                                      "FROM guard_group g ORDER BY id;"));
    ASSERT_EQ(groups.size(), starters.size());
    for (qsizetype i = 0; i < starters.size(); ++i) {
        const GuardGroup& rule = starters[i];
        EXPECT_EQ(groups[i],
            QStringList({ rule.Name, rule.Color, QStringLiteral("0"), QString::number(rule.SortOrder),
                            rule.Config.ToJson(), QString::number(rule.Members.size()) })
                .join(QLatin1Char('|')));
    }
    EXPECT_TRUE(Strings(QStringLiteral("SELECT id FROM guard_group WHERE name = 'Other';")).isEmpty());
}

TEST_F(SchemaMigration, EveryOlderVersionEndsCurrentWithTheUsersDataKept)
{
    const QStringList fresh = FreshShape();
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        SqliteConnectionFactory::DeleteDataFiles(DbPath());
        const bool withRules = version >= 2;
        BuildOldFile(version, withRules);
        if (withRules) {
            AddRule(QStringLiteral("Games"), { { QStringLiteral("AppExact"), QStringLiteral("steam.exe") } });
            AddVisit(QStringLiteral("steam.exe \u00B7 Library"));
        }

        AppDatabase database(DbPath());
        database.Initialize();
        EXPECT_TRUE(database.DamagedCopyPath().isNull());
        EXPECT_EQ(Version(), 11);
        EXPECT_EQ(Shape(DbPath()), fresh);

        EXPECT_EQ(Strings(QStringLiteral("SELECT app, title, end_ts FROM activity_event;")),
            QStringList({ "code.exe|main.cpp|1700000060" }));
        EXPECT_EQ(
            Strings(QStringLiteral("SELECT day, active_sec FROM daily_summary;")), QStringList({ "2023-11-14|60" }));
        QStringList settings { "idle_threshold_sec|300", version >= 2 ? "loosen_delay_sec|45" : "loosen_delay_sec|60",
            "poll_interval_sec|4" };
        if (version == 10) {
            settings.prepend(QStringLiteral("focus_quotes|[\"z\"]")); // cleared once, when leaving version 9
        }
        EXPECT_EQ(Strings(QStringLiteral("SELECT key, value FROM setting ORDER BY key;")), settings);

        if (withRules) {
            // The user's own rule stays alone: starter rules only come to files without rules.
            EXPECT_EQ(Strings(QStringLiteral("SELECT g.name, m.match_type, m.pattern FROM guard_group g "
                                             "JOIN guard_member m ON m.group_id = g.id;")),
                QStringList({ "Games|AppExact|steam.exe" }));
            EXPECT_EQ(Strings(QStringLiteral("SELECT group_id, target FROM guard_open;")),
                QStringList({ QString::number(m_lastRuleId) + QStringLiteral("|steam.exe \u00B7 Library") }));
        } else {
            EXPECT_EQ(Strings(QStringLiteral("SELECT COUNT(*) FROM guard_group;")), QStringList({ "6" }));
        }
    }
}

TEST_F(SchemaMigration, NewerFileIsLeftUntouched)
{
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("CREATE TABLE future (x INTEGER); PRAGMA user_version = 12;"));
    }
    AppDatabase database(DbPath());
    database.Initialize();
    EXPECT_EQ(Version(), 12);
    EXPECT_EQ(Strings(QStringLiteral("SELECT name FROM sqlite_schema;")), QStringList({ "future" }));
}

TEST_F(SchemaMigration, FailedStepLeavesVersionAndContentsAsTheyWere)
{
    BuildOldFile(5, true);
    {
        // The step for version 8 needs the setting table; without it the migration fails after the
        // column of version 7 was already dropped inside the transaction.
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("DROP TABLE setting;"));
    }
    const QStringList before = Shape(DbPath());
    AppDatabase database(DbPath());
    try {
        database.Initialize();
        FAIL() << "the migration did not fail";
    } catch (const SqliteError& error) {
        EXPECT_FALSE(error.IsDamage()) << error.what();
    }
    EXPECT_TRUE(database.DamagedCopyPath().isNull());
    EXPECT_EQ(Version(), 5);
    EXPECT_EQ(Shape(DbPath()), before);
}

TEST_F(SchemaMigration, LockedFileMakesTheStartFailAndTheNextStartSucceed)
{
    BuildOldFile(8, true);
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA journal_mode = WAL;"));
    }
    const QStringList before = Shape(DbPath());
    AppDatabase database(DbPath());
    {
        SqliteConnection holder(DbPath(), 0ms);
        SqliteTransaction transaction(holder);
        holder.Exec(QStringLiteral("INSERT INTO daily_summary(day) VALUES ('2023-11-15');"));
        try {
            database.Initialize();
            FAIL() << "the start did not wait for the lock";
        } catch (const SqliteError& error) {
            EXPECT_TRUE(error.IsBusy()) << error.what();
        }
        EXPECT_EQ(Version(), 8);
        EXPECT_EQ(Shape(DbPath()), before);
    }
    database.Initialize();
    EXPECT_EQ(Version(), 11);
    EXPECT_TRUE(database.DamagedCopyPath().isNull());
}

} // namespace
} // namespace qv
