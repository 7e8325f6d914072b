// Figures for the activity event store: the cost of writing one stretch the way the timeline writer
// does (opened, lengthened in memory every 4 s, written every minute and on closing), and of reading
// one day and one month back from a year of synthetic use: about 500 stretches a day over 40 apps and
// 200 titles. The year is written once into "storage_bench_year.db" in the working folder (the build
// folder) and reused by later runs; set QV_BENCH_DB to use another file, delete it to write it again.

#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

namespace {

using qv::ActivityEvent;
using qv::ActivityEventStore;
using qv::ActivityState;
using qv::AppDatabase;

constexpr int kDays = 365;
constexpr int kStretchesPerDay = 500;
constexpr std::int64_t kFirstDay = 1'672'549'200; // 2023-01-01 05:00 UTC
constexpr std::int64_t kDaySec = 86'400;

QStringList Apps()
{
    QStringList apps;
    for (int i = 0; i < 40; ++i) {
        apps << QStringLiteral("application-%1.exe").arg(i);
    }
    return apps;
}

QStringList Titles()
{
    QStringList titles;
    for (int i = 0; i < 200; ++i) {
        titles << QStringLiteral("Document %1 - notes on the quarterly plan and its open questions").arg(i);
    }
    return titles;
}

// One day of stretches: from 08:00 on, back to back, lengths 4 s to 4 min (mean about 72 s, so 500
// stretches make about ten hours), every eighth one idle.
class Synthetic {
public:
    explicit Synthetic(unsigned seed)
        : m_random(seed)
    {
    }

    // Writes one stretch at `start` through the store as the timeline writer would; returns its length.
    std::int32_t WriteStretch(ActivityEventStore& store, std::int64_t start, int index)
    {
        const std::int32_t length = 4 * std::uniform_int_distribution<std::int32_t>(1, 35)(m_random);
        ActivityEvent event { .StartTs = start,
            .App = m_apps[std::uniform_int_distribution<int>(0, 39)(m_random)],
            .Title = m_titles[std::uniform_int_distribution<int>(0, 199)(m_random)],
            .State = index % 8 == 7 ? ActivityState::Idle : ActivityState::Active };
        const std::int64_t id = store.Open(event);
        for (std::int32_t t = 4; t < length; t += 4) {
            store.Extend(id, t);
            if (t % 60 == 0) {
                store.UpdateDuration(id, t);
            }
        }
        store.Close(id, length);
        return length;
    }

    void WriteDay(ActivityEventStore& store, int day)
    {
        const std::int64_t dayStart = kFirstDay + day * kDaySec;
        store.KeepInMemoryFrom(dayStart);
        std::int64_t start = dayStart + 3 * 3600;
        for (int i = 0; i < kStretchesPerDay; ++i) {
            start += WriteStretch(store, start, i);
        }
    }

private:
    std::mt19937 m_random;
    const QStringList m_apps = Apps();
    const QStringList m_titles = Titles();
};

qint64 FileSetSize(const QString& dbPath)
{
    qint64 size = 0;
    for (const char* suffix : { "", "-wal", "-shm" }) {
        size += QFileInfo(dbPath + QLatin1String(suffix)).size();
    }
    return size;
}

// The year's file and the figures of its writing (kept in the file so that a reused file reports them).
struct Year {
    QString path;
    double writeSecPerStretch = 0;
    double bytesPerDay = 0;
    bool reused = false;
};

const Year& TheYear()
{
    static const Year year = [] {
        Year y;
        y.path = qEnvironmentVariableIsSet("QV_BENCH_DB")
            ? qEnvironmentVariable("QV_BENCH_DB")
            : QDir::current().filePath(QStringLiteral("storage_bench_year.db"));
        AppDatabase database(y.path);
        database.Initialize();
        const QString stored = database.GetSetting(QStringLiteral("bench_write_sec_per_stretch"));
        if (!stored.isNull()) {
            y.reused = true;
            y.writeSecPerStretch = stored.toDouble();
        } else {
            std::fprintf(stderr, "writing a year of use into %s ...\n", qPrintable(y.path));
            ActivityEventStore store(database);
            Synthetic synthetic(2024);
            QElapsedTimer timer;
            timer.start();
            for (int day = 0; day < kDays; ++day) {
                synthetic.WriteDay(store, day);
            }
            y.writeSecPerStretch = static_cast<double>(timer.nsecsElapsed()) / 1e9 / (kDays * kStretchesPerDay);
            database.SetSetting(QStringLiteral("bench_write_sec_per_stretch"), QString::number(y.writeSecPerStretch));
        }
        // Fold the write-ahead log into the file so that its size is the data's.
        database.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
        y.bytesPerDay = static_cast<double>(FileSetSize(y.path)) / kDays;
        return y;
    }();
    return year;
}

// Writing one stretch into a growing timeline (a fresh file per run, in the working folder).
void BM_WriteStretch(benchmark::State& state)
{
    const QString path = QDir::current().filePath(QStringLiteral("storage_bench_write.db"));
    for (const char* suffix : { "", "-wal", "-shm" }) {
        QFile::remove(path + QLatin1String(suffix));
    }
    AppDatabase database(path);
    database.Initialize();
    ActivityEventStore store(database);
    store.KeepInMemoryFrom(kFirstDay);
    Synthetic synthetic(7);
    std::int64_t start = kFirstDay;
    int index = 0;
    for (auto _ : state) {
        start += synthetic.WriteStretch(store, start, index++);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteStretch)->Unit(benchmark::kMicrosecond)->Iterations(20'000);

// The year as a whole: reports the write time per stretch measured while the year was written (also
// for a reused file) and the file size per day of use.
void BM_YearFile(benchmark::State& state)
{
    const Year& year = TheYear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.path.size());
    }
    state.counters["write_us_per_stretch"] = year.writeSecPerStretch * 1e6;
    state.counters["kB_per_day"] = year.bytesPerDay / 1024.0;
    state.SetLabel(year.reused ? "figures of the earlier run that wrote the file" : "written by this run");
}
BENCHMARK(BM_YearFile)->Iterations(1);

// Reads from disk by a store without a window (a past day or month, as the reports ask), merged with
// the store's memory; range(0) is the number of days read, range(1) the first day's index in the year.
// The read bounds the start index on both sides by the longest stored stretch, so the cost follows the
// rows of the range, not the rows after it.
void BM_ReadDaysFromDisk(benchmark::State& state)
{
    const Year& year = TheYear();
    AppDatabase database(year.path);
    database.Initialize();
    ActivityEventStore store(database);
    const auto days = state.range(0);
    const std::int64_t from = kFirstDay + state.range(1) * kDaySec;
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<ActivityEvent> events = store.GetOverlapping(from, from + days * kDaySec);
        rows = events.size();
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["stretches"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadDaysFromDisk)
    ->ArgNames({ "days", "from_day" })
    ->Args({ 1, 0 })
    ->Args({ 1, 182 })
    ->Args({ 1, 364 })
    ->Args({ 30, 0 })
    ->Args({ 30, 182 })
    ->Args({ 30, 335 })
    ->Unit(benchmark::kMicrosecond);

// The current day answered from the store's window, as the tracker and live screens read it.
void BM_ReadTodayFromMemory(benchmark::State& state)
{
    const Year& year = TheYear();
    AppDatabase database(year.path);
    database.Initialize();
    ActivityEventStore store(database);
    const std::int64_t today = kFirstDay + (kDays - 1) * kDaySec;
    store.KeepInMemoryFrom(today);
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<ActivityEvent> events = store.GetOverlapping(today, today + kDaySec);
        rows = events.size();
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["stretches"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadTodayFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace
