#pragma once

// A year of stored use for the usage benchmarks: about 500 stretches a day over 40 apps (three of them
// browsers) and 200 titles, with one rule group. It is written once per run into a temporary folder; the
// clock stands at noon of the year's last day, which is today, and the store keeps today in memory as the
// tracker has it do.
//
// Beside it, the yardstick every figure is read against: one plain SQL aggregate pass over the rows of a
// span, the sum of the durations clipped to the span grouped by app. It reaches the rows the way the
// event store does (the start index, bounded by the longest stored stretch), so that a report is held
// against the cheapest pass over the same rows.

#include "common/ActivityEvent.h"
#include "common/HeapSettings.h"
#include "common/ManualClock.h"
#include "guard/GuardGroup.h"
#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/GuardStore.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace qv::bench {

constexpr int kDays = 365;
constexpr int kStretchesPerDay = 500;
inline const QDate kLastDay(2024, 6, 30);

class StoredYear {
public:
    StoredYear()
        : m_zone("Europe/Berlin")
    {
        // The reports are measured with the allocator set as the program sets it.
        HeapSettings::Apply();
        const QString root = m_folder.path();
        for (const char* name : { "program", "roaming", "temp" }) {
            QDir(root).mkpath(QString::fromLatin1(name));
        }
        AppFolders::SetRootsForTesting({ QDir(root).filePath(QStringLiteral("program")),
            QDir(root).filePath(QStringLiteral("roaming")), QDir(root).filePath(QStringLiteral("temp")) });
        m_path = QDir(root).filePath(QStringLiteral("data.db"));
        m_database = std::make_unique<AppDatabase>(m_path);
        m_database->Initialize();
        m_events = std::make_unique<ActivityEventStore>(*m_database);
        m_guards = std::make_unique<GuardStore>(*m_database);
        m_clock = std::make_unique<ManualClock>(Noon(), m_zone);
        Write();
        // As the tracker does: the current usage day is kept in the store's memory.
        m_events->KeepInMemoryFrom(StartOf(kLastDay));

        GuardGroup group;
        group.Name = QStringLiteral("focus");
        group.Members
            = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("application-7.exe") },
                  GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("Site 5") },
                  GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("Document 1") } };
        m_guards->SaveGroup(group);

        m_sql = std::make_unique<SqliteConnection>(m_path, std::chrono::milliseconds(1000));
        SqliteStatement longest = m_sql->Prepare(QStringLiteral("SELECT MAX(duration_sec) FROM activity_event;"));
        longest.Step();
        m_longest = longest.Int64(0);
        m_pass = std::make_unique<SqliteStatement>(m_sql->Prepare(
            QStringLiteral("SELECT app, SUM(MIN(end_ts, $to) - MAX(start_ts, $from)) FROM activity_event\n"
                           "INDEXED BY ix_activity_event_start\n"
                           "WHERE start_ts >= $first AND start_ts < $to AND end_ts > $from GROUP BY app;")));
    }

    AppDatabase& Database() { return *m_database; }
    ActivityEventStore& Events() { return *m_events; }
    GuardStore& Guards() { return *m_guards; }
    ManualClock& Clock() { return *m_clock; }
    const QString& Path() const { return m_path; }

    // 05:00 local time on the day: where its usage day begins.
    std::int64_t StartOf(QDate day) const { return QDateTime(day, QTime(5, 0), m_zone).toSecsSinceEpoch(); }
    // The clock's moment, noon of the last day.
    std::int64_t Now() const { return QDateTime(kLastDay, QTime(12, 0), m_zone).toSecsSinceEpoch(); }
    QDateTime Noon() const { return QDateTime(kLastDay, QTime(12, 0), m_zone); }

    // The yardstick: one aggregate pass over the rows of [from, to), durations clipped to the span and
    // summed per app. Returns the number of apps, so that the work cannot be left out.
    int SqlPass(std::int64_t from, std::int64_t to)
    {
        m_pass->Bind(SqliteParams().Add("$from", from).Add("$to", to).Add("$first", from - m_longest));
        int apps = 0;
        std::int64_t total = 0;
        while (m_pass->Step()) {
            ++apps;
            total += m_pass->Int64(1);
        }
        m_pass->Reset();
        return apps + static_cast<int>(total % 2);
    }
    // The pass over the usage days from first to last, today's clipped to now.
    int SqlPassOverDays(QDate first, QDate last)
    {
        return SqlPass(StartOf(first), std::min(StartOf(last.addDays(1)), Now()));
    }

private:
    static QStringList Apps()
    {
        QStringList apps { QStringLiteral("chrome.exe"), QStringLiteral("msedge.exe"), QStringLiteral("firefox.exe") };
        for (int i = static_cast<int>(apps.size()); i < 40; ++i) {
            apps << QStringLiteral("application-%1.exe").arg(i);
        }
        return apps;
    }

    static QStringList Titles()
    {
        QStringList titles;
        for (int i = 0; i < 200; ++i) {
            titles << (i % 2 == 0 ? QStringLiteral("Page %1 of the plan - Site %2 - Google Chrome").arg(i).arg(i % 23)
                                  : QStringLiteral("Document %1 - notes on the quarterly plan").arg(i));
        }
        return titles;
    }

    // From 08:00 each day, nearly back to back: lengths 4 s to 2 min 20 s, every eighth stretch idle,
    // an occasional gap of up to two minutes; the last day stops at the clock's noon.
    void Write()
    {
        const QStringList apps = Apps();
        const QStringList titles = Titles();
        std::mt19937 random(2024);
        SqliteConnection connection(m_path, std::chrono::milliseconds(1000));
        connection.Exec(QStringLiteral("BEGIN IMMEDIATE;"));
        SqliteStatement insert
            = connection.Prepare(QStringLiteral("INSERT INTO activity_event(start_ts, duration_sec, app, title, "
                                                "activity_state) VALUES ($s, $d, $a, $t, $st);"));
        const std::int64_t noon = Now();
        for (int day = 0; day < kDays; ++day) {
            const QDate date = kLastDay.addDays(day - kDays + 1);
            std::int64_t t = QDateTime(date, QTime(8, 0), m_zone).toSecsSinceEpoch();
            for (int i = 0; i < kStretchesPerDay && t < noon; ++i) {
                const int length = 4 * std::uniform_int_distribution<int>(1, 35)(random);
                insert.Bind(SqliteParams()
                                .Add("$s", t)
                                .Add("$d", length)
                                .Add("$a", apps[std::uniform_int_distribution<int>(0, 39)(random)])
                                .Add("$t", titles[std::uniform_int_distribution<int>(0, 199)(random)])
                                .Add("$st", i % 8 == 7 ? "Idle" : "Active"));
                insert.Step();
                insert.Reset();
                t += length + (i % 16 == 0 ? std::uniform_int_distribution<int>(0, 120)(random) : 0);
            }
        }
        connection.Exec(QStringLiteral("COMMIT;"));
    }

    QTimeZone m_zone;
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<AppDatabase> m_database;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<GuardStore> m_guards;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SqliteConnection> m_sql;
    std::unique_ptr<SqliteStatement> m_pass;
    std::int64_t m_longest = 0;
};

inline StoredYear& TheYear()
{
    static StoredYear year;
    return year;
}

} // namespace qv::bench
