#include "StorageFixture.h"
#include "storage/AppDatabase.h"
#include "storage/DefaultRules.h"
#include "storage/SchemaMigrator.h"
#include "storage/SqliteConnection.h"

#include <QStringList>
#include <chrono>
#include <map>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

// Files of the oldest program: one rule, often still called "Distractions", and its logged visits.
class LegacyRuleMigration : public testing::StorageFixture {
public:
    void BuildFile(int version)
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF;")); // test files need no durability
        db.Exec(QStringLiteral(R"(
CREATE TABLE setting (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE category (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, disposition TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#888888', is_default INTEGER NOT NULL DEFAULT 0);
CREATE TABLE activity_event (id INTEGER PRIMARY KEY AUTOINCREMENT, start_ts INTEGER NOT NULL,
    duration_sec INTEGER NOT NULL DEFAULT 0, app TEXT NOT NULL, title TEXT NOT NULL DEFAULT '',
    activity_state TEXT NOT NULL, category_id INTEGER REFERENCES category(id) ON DELETE SET NULL);
CREATE TABLE daily_summary (day TEXT PRIMARY KEY, active_sec INTEGER NOT NULL DEFAULT 0,
    passive_sec INTEGER NOT NULL DEFAULT 0, idle_sec INTEGER NOT NULL DEFAULT 0,
    goal_met INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0);
CREATE TABLE guard_group (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,
    color TEXT NOT NULL DEFAULT '#C2410C', enabled INTEGER NOT NULL DEFAULT 1, sort_order INTEGER NOT NULL DEFAULT 0,
    config_json TEXT NOT NULL DEFAULT '{}');
CREATE TABLE guard_member (id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id INTEGER NOT NULL REFERENCES guard_group(id) ON DELETE CASCADE, match_type TEXT NOT NULL,
    pattern TEXT NOT NULL);
CREATE TABLE guard_open (id INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id INTEGER REFERENCES guard_group(id) ON DELETE CASCADE, ts INTEGER NOT NULL, local_day TEXT NOT NULL,
    outcome TEXT NOT NULL, tier INTEGER NOT NULL DEFAULT 1, reason TEXT NOT NULL DEFAULT 'None',
    wait_sec INTEGER NOT NULL DEFAULT 0, session_sec INTEGER NOT NULL DEFAULT 0, used_sec INTEGER NOT NULL DEFAULT 0,
    target TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '');
)"));
        db.Exec(QStringLiteral("PRAGMA user_version = ") + QString::number(version) + QStringLiteral(";"));
    }

    qint64 AddRule(const QString& name, const std::vector<std::pair<QString, QString>>& members)
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF;")); // test files need no durability
        qint64 id = 0;
        db.Run(QStringLiteral("INSERT INTO guard_group(name, config_json) VALUES ($n, '{\"warnEnabled\":true}'); "
                              "SELECT last_insert_rowid();"),
            SqliteParams().Add("$n", name), [&](const SqliteStatement& row) { id = row.Int64(0); });
        for (const auto& [type, pattern] : members) {
            db.Run(QStringLiteral("INSERT INTO guard_member(group_id, match_type, pattern) VALUES ($g, $t, $p);"),
                SqliteParams().Add("$g", id).Add("$t", type).Add("$p", pattern));
        }
        return id;
    }

    qint64 AddVisit(qint64 rule, const QString& target)
    {
        SqliteConnection db(DbPath(), 0ms);
        db.Exec(QStringLiteral("PRAGMA synchronous = OFF;")); // test files need no durability
        qint64 id = 0;
        db.Run(QStringLiteral("INSERT INTO guard_open(group_id, ts, local_day, outcome, used_sec, target) "
                              "VALUES ($g, 1600000000, '2020-09-13', 'Opened', 42, $t); SELECT last_insert_rowid();"),
            SqliteParams().Add("$g", rule).Add("$t", target), [&](const SqliteStatement& row) { id = row.Int64(0); });
        return id;
    }

    void Migrate()
    {
        AppDatabase database(DbPath());
        database.Initialize();
        ASSERT_TRUE(database.DamagedCopyPath().isNull());
    }

    QStringList Strings(const QString& query, const SqliteParams& params = SqliteParams())
    {
        SqliteConnection db(DbPath(), 0ms);
        QStringList values;
        db.Run(query, params, [&](const SqliteStatement& row) {
            QStringList columns;
            for (int i = 0; i < row.ColumnCount(); ++i) {
                columns << row.Text(i);
            }
            values << columns.join(QLatin1Char('|'));
        });
        return values;
    }

    // The name of the rule a visit now belongs to.
    QString RuleOfVisit(qint64 visit)
    {
        const QStringList names = Strings(
            QStringLiteral("SELECT g.name FROM guard_open o JOIN guard_group g ON g.id = o.group_id WHERE o.id = $id;"),
            SqliteParams().Add("$id", visit));
        return names.isEmpty() ? QStringLiteral("(none)") : names.front();
    }

    QStringList RuleNames() { return Strings(QStringLiteral("SELECT name FROM guard_group ORDER BY sort_order, id;")); }

    static QStringList StarterNames()
    {
        QStringList names;
        for (const GuardGroup& rule : DefaultRules::Create()) {
            names << rule.Name;
        }
        return names;
    }
};

TEST_F(LegacyRuleMigration, DistractionsBecomesTheStarterRulesAndVisitsFollowTheirMembers)
{
    for (const int version : { 1, 2 }) {
        SCOPED_TRACE(version);
        SqliteConnectionFactory::DeleteDataFiles(DbPath());
        BuildFile(version);
        const qint64 old = AddRule(QStringLiteral("Distractions"),
            {
                { QStringLiteral("AppExact"), QStringLiteral("STEAM.exe") }, // same as a starter member, ignoring case
                { QStringLiteral("1"), QStringLiteral("WhatsApp") }, // AppContains, written as its number
                { QStringLiteral("TitleContains"), QStringLiteral("Hacker News") },
                { QStringLiteral("Gesture"), QStringLiteral("swipe") }, // a type no program knows: dropped
            });
        const qint64 steam = AddVisit(old, QStringLiteral("steam.exe \u00B7 Library"));
        const qint64 chat = AddVisit(old, QStringLiteral("WhatsApp.Root.exe"));
        const qint64 news = AddVisit(old, QStringLiteral("firefox.exe \u00B7 Hacker News \u00B7 Firefox"));
        const qint64 nothing = AddVisit(old, QStringLiteral("notepad.exe \u00B7 todo.txt"));

        Migrate();
        EXPECT_EQ(RuleNames(), StarterNames()) << "no \"Other\" when every old member is a starter member";
        EXPECT_EQ(Strings(QStringLiteral("SELECT COUNT(*) FROM guard_group WHERE enabled = 1;")), QStringList({ "0" }));
        EXPECT_TRUE(
            Strings(QStringLiteral("SELECT id FROM guard_member WHERE group_id = $g;"), SqliteParams().Add("$g", old))
                .isEmpty());
        EXPECT_EQ(RuleOfVisit(steam), QStringLiteral("Games"));
        EXPECT_EQ(RuleOfVisit(chat), QStringLiteral("Chat"));
        // Split at the first separator only: the title keeps the rest.
        EXPECT_EQ(RuleOfVisit(news), QStringLiteral("News & forums"));
        EXPECT_EQ(RuleOfVisit(nothing), StarterNames().front());
        EXPECT_EQ(Strings(QStringLiteral("SELECT used_sec FROM guard_open WHERE id = $id;"),
                      SqliteParams().Add("$id", nothing)),
            QStringList({ "42" }));
    }
}

TEST_F(LegacyRuleMigration, MembersTheStarterRulesLackGoToAnEnabledOtherRule)
{
    BuildFile(2);
    const qint64 old = AddRule(QStringLiteral("Distractions"),
        {
            { QStringLiteral("AppExact"), QStringLiteral("steam.exe") },
            { QStringLiteral("TitleContains"), QStringLiteral("Wordle") },
        });
    const qint64 wordle = AddVisit(old, QStringLiteral("firefox.exe \u00B7 Wordle - Firefox"));
    const qint64 steam = AddVisit(old, QStringLiteral("steam.exe \u00B7 Store"));
    Migrate();

    QStringList expected = StarterNames();
    expected << QStringLiteral("Other");
    EXPECT_EQ(RuleNames(), expected);
    EXPECT_EQ(Strings(QStringLiteral("SELECT color, enabled, sort_order, config_json FROM guard_group "
                                     "WHERE name = 'Other';")),
        QStringList({ QStringLiteral("#4B5563|1|6|") + GroupConfig().ToJson() }));
    EXPECT_EQ(Strings(QStringLiteral("SELECT m.match_type, m.pattern FROM guard_member m JOIN guard_group g "
                                     "ON g.id = m.group_id WHERE g.name = 'Other';")),
        QStringList({ "TitleContains|Wordle" }));
    EXPECT_EQ(RuleOfVisit(wordle), QStringLiteral("Other"));
    EXPECT_EQ(RuleOfVisit(steam), QStringLiteral("Games"));
}

TEST_F(LegacyRuleMigration, TheUsersOwnRulesStay)
{
    const std::vector<QStringList> cases {
        { QStringLiteral("distractions") },
        { QStringLiteral("Distractions"), QStringLiteral("Work") },
    };
    for (const QStringList& names : cases) {
        SCOPED_TRACE(names.join(QLatin1Char(',')).toStdString());
        SqliteConnectionFactory::DeleteDataFiles(DbPath());
        BuildFile(2);
        for (const QString& name : names) {
            const qint64 rule = AddRule(name, { { QStringLiteral("AppExact"), QStringLiteral("steam.exe") } });
            AddVisit(rule, QStringLiteral("steam.exe"));
        }
        Migrate();
        EXPECT_EQ(RuleNames(), names);
        EXPECT_EQ(Strings(QStringLiteral("SELECT config_json FROM guard_group LIMIT 1;")),
            QStringList({ "{\"warnEnabled\":true}" }))
            << "the user's rules are not rewritten";
        EXPECT_EQ(Strings(QStringLiteral("SELECT COUNT(*) FROM guard_open o JOIN guard_group g ON g.id = o.group_id;")),
            QStringList({ QString::number(names.size()) }));
    }
}

} // namespace
} // namespace qv
