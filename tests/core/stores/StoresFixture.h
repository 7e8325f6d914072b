#pragma once

#include "common/ActivityEvent.h"
#include "core/storage/StorageFixture.h"
#include "storage/AppDatabase.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace qv::testing {

// A fresh, initialised database per test, a count of SaveFailed, and a way to make writes to one table
// fail at once (a trigger that aborts them) and to log which rows reach the table.
class StoresFixture : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        m_database = std::make_unique<AppDatabase>(DbPath());
        m_database->Initialize();
        m_failures = m_database->SaveFailed.subscribeScoped([this](const SqliteError&) { ++m_saveFailures; });
    }

    void TearDown() override
    {
        m_failures.reset();
        m_database.reset();
        StorageFixture::TearDown();
    }

    AppDatabase& Db() { return *m_database; }
    int SaveFailures() const { return m_saveFailures.load(); }

    // A connection of its own, outside the program's pool.
    SqliteConnection Raw() const { return SqliteConnection(DbPath(), std::chrono::milliseconds(1000)); }
    void RawRun(const QString& text, const SqliteParams& params = SqliteParams()) const { Raw().Run(text, params); }

    // Every insert, update and delete on the table fails with an error of the engine, without waiting.
    void FailWrites(const QString& table) const
    {
        for (const char* op : { "INSERT", "UPDATE", "DELETE" }) {
            RawRun(QStringLiteral(
                "CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'disk is failing'); END;")
                       .arg(table, QLatin1String(op)));
        }
    }
    void HealWrites(const QString& table) const
    {
        for (const char* op : { "INSERT", "UPDATE", "DELETE" }) {
            RawRun(QStringLiteral("DROP TRIGGER fail_%1_%2;").arg(table, QLatin1String(op)));
        }
    }

    // Records "insert <id>" and "update <id> <duration>" for every write that reaches activity_event.
    void LogEventWrites() const
    {
        RawRun(QStringLiteral(
            "CREATE TABLE write_log(seq INTEGER PRIMARY KEY, what TEXT NOT NULL);"
            "CREATE TRIGGER log_insert AFTER INSERT ON activity_event BEGIN "
            "INSERT INTO write_log(what) VALUES ('insert ' || new.id); END;"
            "CREATE TRIGGER log_update AFTER UPDATE ON activity_event BEGIN "
            "INSERT INTO write_log(what) VALUES ('update ' || new.id || ' ' || new.duration_sec); END;"));
    }
    QStringList WriteLog() const
    {
        QStringList log;
        Raw().Run(QStringLiteral("SELECT what FROM write_log ORDER BY seq;"), SqliteParams(),
            [&](const SqliteStatement& row) { log << row.Text(0); });
        return log;
    }

    // The activity_event rows on disk, by id.
    std::vector<ActivityEvent> DiskEvents() const
    {
        std::vector<ActivityEvent> rows;
        Raw().Run(QStringLiteral("SELECT id, start_ts, duration_sec, app, title, activity_state FROM activity_event "
                                 "ORDER BY id;"),
            SqliteParams(), [&](const SqliteStatement& row) {
                rows.push_back(ActivityEvent { .Id = row.Int64(0),
                    .StartTs = row.Int64(1),
                    .DurationSec = row.Int(2),
                    .App = row.Text(3),
                    .Title = row.Text(4),
                    .State = row.Text(5) == QLatin1String("Idle")
                        ? ActivityState::Idle
                        : (row.Text(5) == QLatin1String("Passive") ? ActivityState::Passive : ActivityState::Active) });
            });
        return rows;
    }

    void RawInsertEvent(const ActivityEvent& e, const QString& state = QStringLiteral("Active")) const
    {
        RawRun(QStringLiteral("INSERT INTO activity_event(id, start_ts, duration_sec, app, title, activity_state) "
                              "VALUES ($id, $s, $d, $a, $t, $st);"),
            SqliteParams()
                .Add("$id", e.Id)
                .Add("$s", e.StartTs)
                .Add("$d", e.DurationSec)
                .Add("$a", e.App)
                .Add("$t", e.Title)
                .Add("$st", state));
    }

private:
    std::unique_ptr<AppDatabase> m_database;
    std::atomic<int> m_saveFailures { 0 };
    Subscription m_failures;
};

} // namespace qv::testing
