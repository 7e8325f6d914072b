// Figures for the usage history over a year of stored use (about 500 stretches a day over 40 apps, a
// few of them browsers, and 200 titles), with one rule group: one day and one month, asked of a fresh
// history (cold: built from the store) and of one that asked before (warm: from its cache). The year is
// written once per run into a temporary folder; the clock stands at noon of the year's last day.

#include "common/ActivityEvent.h"
#include "common/ManualClock.h"
#include "guard/GuardGroup.h"
#include "reporting/UsageHistory.h"
#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/GuardStore.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>

namespace {

using namespace qv;

constexpr int kDays = 365;
constexpr int kStretchesPerDay = 500;
const QDate kLastDay(2024, 6, 30);

QStringList Apps()
{
    QStringList apps { QStringLiteral("chrome.exe"), QStringLiteral("msedge.exe"), QStringLiteral("firefox.exe") };
    for (int i = static_cast<int>(apps.size()); i < 40; ++i) {
        apps << QStringLiteral("application-%1.exe").arg(i);
    }
    return apps;
}

QStringList Titles()
{
    QStringList titles;
    for (int i = 0; i < 200; ++i) {
        titles << (i % 2 == 0 ? QStringLiteral("Page %1 of the plan - Site %2 - Google Chrome").arg(i).arg(i % 23)
                              : QStringLiteral("Document %1 - notes on the quarterly plan").arg(i));
    }
    return titles;
}

// The stored year, written once.
class Year {
public:
    Year()
    {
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
        const QTimeZone zone("Europe/Berlin");
        m_clock = std::make_unique<ManualClock>(QDateTime(kLastDay, QTime(12, 0), zone), zone);
        Write(zone);
        // As the tracker does: the current usage day is kept in the store's memory.
        m_events->KeepInMemoryFrom(QDateTime(kLastDay, QTime(5, 0), zone).toSecsSinceEpoch());

        GuardGroup group;
        group.Name = QStringLiteral("focus");
        group.Members
            = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("application-7.exe") },
                  GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("Site 5") },
                  GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("Document 1") } };
        m_guards->SaveGroup(group);
    }

    ActivityEventStore& Events() { return *m_events; }
    GuardStore& Guards() { return *m_guards; }
    ManualClock& Clock() { return *m_clock; }

private:
    // From 08:00 each day, nearly back to back: lengths 4 s to 2 min 20 s, every eighth stretch idle,
    // an occasional gap of up to two minutes; the last day stops at the clock's noon.
    void Write(const QTimeZone& zone)
    {
        const QStringList apps = Apps();
        const QStringList titles = Titles();
        std::mt19937 random(2024);
        SqliteConnection connection(m_path, std::chrono::milliseconds(1000));
        connection.Exec(QStringLiteral("BEGIN IMMEDIATE;"));
        SqliteStatement insert
            = connection.Prepare(QStringLiteral("INSERT INTO activity_event(start_ts, duration_sec, app, title, "
                                                "activity_state) VALUES ($s, $d, $a, $t, $st);"));
        const std::int64_t noon = QDateTime(kLastDay, QTime(12, 0), zone).toSecsSinceEpoch();
        for (int day = 0; day < kDays; ++day) {
            const QDate date = kLastDay.addDays(day - kDays + 1);
            std::int64_t t = QDateTime(date, QTime(8, 0), zone).toSecsSinceEpoch();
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

    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<AppDatabase> m_database;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<GuardStore> m_guards;
    std::unique_ptr<ManualClock> m_clock;
};

Year& TheYear()
{
    static Year year;
    return year;
}

// Arg: how many days before the last day the asked day lies (1 = yesterday, 180 = half a year ago).
void DayCold(benchmark::State& state)
{
    Year& year = TheYear();
    const QDate day = kLastDay.addDays(-state.range(0));
    for (auto _ : state) {
        UsageHistory history(year.Events(), year.Guards(), year.Clock());
        benchmark::DoNotOptimize(history.Days(day, day));
    }
}
BENCHMARK(DayCold)->Arg(1)->Arg(180)->Unit(benchmark::kMillisecond);

void DayWarm(benchmark::State& state)
{
    Year& year = TheYear();
    const QDate day = kLastDay.addDays(-state.range(0));
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(day, day);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Days(day, day));
    }
}
BENCHMARK(DayWarm)->Arg(1)->Arg(180)->Unit(benchmark::kMicrosecond);

// The last 30 days up to and including today.
void MonthCold(benchmark::State& state)
{
    Year& year = TheYear();
    for (auto _ : state) {
        UsageHistory history(year.Events(), year.Guards(), year.Clock());
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(-29), kLastDay));
    }
}
BENCHMARK(MonthCold)->Unit(benchmark::kMillisecond);

// For comparison: only the store read behind a cold month (29 finished days).
void MonthStoreRead(benchmark::State& state)
{
    Year& year = TheYear();
    const QTimeZone zone = year.Clock().LocalTimeZone();
    const std::int64_t from = QDateTime(kLastDay.addDays(-29), QTime(5, 0), zone).toSecsSinceEpoch();
    const std::int64_t to = QDateTime(kLastDay, QTime(5, 0), zone).toSecsSinceEpoch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.Events().GetOverlapping(from, to));
    }
}
BENCHMARK(MonthStoreRead)->Unit(benchmark::kMillisecond);

// Within one clock second: every day, today included, from the cache.
void MonthWarm(benchmark::State& state)
{
    Year& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(kLastDay.addDays(-29), kLastDay);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(-29), kLastDay));
    }
}
BENCHMARK(MonthWarm)->Unit(benchmark::kMicrosecond);

// The screens' refresh: a second later each time, so today is read and built again.
void MonthWarmNextSecond(benchmark::State& state)
{
    Year& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(kLastDay.addDays(-29), kLastDay);
    for (auto _ : state) {
        year.Clock().advance(std::chrono::seconds(1));
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(-29), kLastDay));
    }
    year.Clock().setUtcNow(QDateTime(kLastDay, QTime(12, 0), year.Clock().LocalTimeZone()));
}
BENCHMARK(MonthWarmNextSecond)->Unit(benchmark::kMicrosecond);

// The monitors' ask on every sample: today's total, read afresh each time.
void TodayTotal(benchmark::State& state)
{
    Year& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.TotalSec(kLastDay));
    }
}
BENCHMARK(TodayTotal)->Unit(benchmark::kMicrosecond);

} // namespace
