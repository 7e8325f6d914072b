#pragma once

#include "common/ActivityEvent.h"
#include "common/ManualClock.h"
#include "core/common/QtPrinters.h"
#include "core/storage/StorageFixture.h"
#include "reporting/DayWindow.h"
#include "reporting/UsageBlock.h"
#include "reporting/UsageStretch.h"
#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace qv {

inline void PrintTo(const DayWindow& window, std::ostream* os)
{
    *os << window.toString().toStdString();
}

inline void PrintTo(const UsageBlock& block, std::ostream* os)
{
    *os << block.toString().toStdString();
}

inline void PrintTo(const UsageStretch& stretch, std::ostream* os)
{
    *os << stretch.toString().toStdString();
}

inline void PrintTo(const ActivityEvent& e, std::ostream* os)
{
    *os << e.toString().toStdString();
}

namespace testing {

inline QTimeZone Berlin()
{
    return QTimeZone("Europe/Berlin");
}

// Unix seconds of a wall-clock time in the zone, worked out by Qt directly (not by the program's own
// day arithmetic), so tests check that arithmetic against an independent answer.
inline std::int64_t LocalTs(QDate date, QTime time, const QTimeZone& zone = Berlin())
{
    return QDateTime(date, time, zone).toSecsSinceEpoch();
}

inline ActivityEvent Ev(std::int64_t start, int seconds, const char* app, const char* title = "",
    ActivityState state = ActivityState::Active, std::int64_t id = 0)
{
    return ActivityEvent { .Id = id,
        .StartTs = start,
        .DurationSec = seconds,
        .App = QString::fromUtf8(app),
        .Title = QString::fromUtf8(title),
        .State = state };
}

// A fresh database in a temporary folder with the real stores over it, and a clock standing still in
// Europe/Berlin.
class HistoryFixture : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        m_database = std::make_unique<AppDatabase>(DbPath());
        m_database->Initialize();
        m_events = std::make_unique<ActivityEventStore>(*m_database);
        m_guards = std::make_unique<GuardStore>(*m_database);
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2024, 6, 12), QTime(12, 0), Berlin()), Berlin());
    }

    void TearDown() override
    {
        m_guards.reset();
        m_events.reset();
        m_database.reset();
        StorageFixture::TearDown();
    }

    AppDatabase& Db() { return *m_database; }
    ActivityEventStore& Events() { return *m_events; }
    GuardStore& Guards() { return *m_guards; }
    ManualClock& Clock() { return *m_clock; }

    void SetNow(std::int64_t unixSeconds)
    {
        m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()));
    }
    void SetNow(QDate date, QTime time) { SetNow(LocalTs(date, time)); }

    // Writes finished stretches straight into the table, in one transaction, with the given ids (or
    // ones the table picks for id 0).
    void Store(const std::vector<ActivityEvent>& events) const
    {
        SqliteConnection connection(DbPath(), std::chrono::milliseconds(1000));
        connection.Exec(QStringLiteral("BEGIN IMMEDIATE;"));
        SqliteStatement insert = connection.Prepare(
            QStringLiteral("INSERT INTO activity_event(id, start_ts, duration_sec, app, title, activity_state) "
                           "VALUES ($id, $s, $d, $a, $t, $st);"));
        for (const ActivityEvent& e : events) {
            SqliteParams params;
            if (e.Id != 0) {
                params.Add("$id", e.Id);
            } else {
                params.AddNull("$id");
            }
            params.Add("$s", e.StartTs)
                .Add("$d", e.DurationSec)
                .Add("$a", e.App)
                .Add("$t", e.Title)
                .Add("$st", activityStateName(e.State));
            insert.Bind(params);
            insert.Step();
            insert.Reset();
        }
        connection.Exec(QStringLiteral("COMMIT;"));
    }

private:
    std::unique_ptr<AppDatabase> m_database;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<GuardStore> m_guards;
    std::unique_ptr<ManualClock> m_clock;
};

} // namespace testing
} // namespace qv
