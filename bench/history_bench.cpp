// Figures for the usage history over a year of stored use (about 500 stretches a day over 40 apps, a
// few of them browsers, and 200 titles), with one rule group: one day, one month and the whole year,
// asked of a fresh history (cold: built from the store) and of one that asked before (warm: from its
// cache), each beside one plain SQL aggregate pass over the same rows and span in the same run. The year
// is written once per run into a temporary folder; the clock stands at noon of the year's last day.

#include "StoredYear.h"
#include "reporting/UsageHistory.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;
using qv::bench::kLastDay;
using qv::bench::StoredYear;

StoredYear& TheYear()
{
    return qv::bench::TheYear();
}

// Arg: how many days before the last day the asked day lies (1 = yesterday, 180 = half a year ago).
void DayCold(benchmark::State& state)
{
    StoredYear& year = TheYear();
    const QDate day = kLastDay.addDays(-state.range(0));
    for (auto _ : state) {
        UsageHistory history(year.Events(), year.Guards(), year.Clock());
        benchmark::DoNotOptimize(history.Days(day, day));
    }
}
BENCHMARK(DayCold)->Arg(1)->Arg(180)->Unit(benchmark::kMillisecond);

void DayWarm(benchmark::State& state)
{
    StoredYear& year = TheYear();
    const QDate day = kLastDay.addDays(-state.range(0));
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(day, day);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Days(day, day));
    }
}
BENCHMARK(DayWarm)->Arg(1)->Arg(180)->Unit(benchmark::kMicrosecond);

// The yardstick for one day.
void DaySqlPass(benchmark::State& state)
{
    StoredYear& year = TheYear();
    const QDate day = kLastDay.addDays(-state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.SqlPassOverDays(day, day));
    }
}
BENCHMARK(DaySqlPass)->Arg(1)->Arg(180)->Unit(benchmark::kMillisecond);

// The last 30 days up to and including today.
void MonthCold(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        UsageHistory history(year.Events(), year.Guards(), year.Clock());
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(-29), kLastDay));
    }
}
BENCHMARK(MonthCold)->Unit(benchmark::kMillisecond);

// The yardstick for the month: its 29 finished days and today up to now.
void MonthSqlPass(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.SqlPassOverDays(kLastDay.addDays(-29), kLastDay));
    }
}
BENCHMARK(MonthSqlPass)->Unit(benchmark::kMillisecond);

// For comparison: only the store read behind a cold month (29 finished days).
void MonthStoreRead(benchmark::State& state)
{
    StoredYear& year = TheYear();
    const std::int64_t from = year.StartOf(kLastDay.addDays(-29));
    const std::int64_t to = year.StartOf(kLastDay);
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.Events().GetOverlapping(from, to));
    }
}
BENCHMARK(MonthStoreRead)->Unit(benchmark::kMillisecond);

// Within one clock second: every day, today included, from the cache.
void MonthWarm(benchmark::State& state)
{
    StoredYear& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(kLastDay.addDays(-29), kLastDay);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(-29), kLastDay));
    }
}
BENCHMARK(MonthWarm)->Unit(benchmark::kMicrosecond);

// The whole stored year up to and including today.
void YearCold(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        UsageHistory history(year.Events(), year.Guards(), year.Clock());
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(1 - bench::kDays), kLastDay));
    }
}
BENCHMARK(YearCold)->Unit(benchmark::kMillisecond);

void YearSqlPass(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.SqlPassOverDays(kLastDay.addDays(1 - bench::kDays), kLastDay));
    }
}
BENCHMARK(YearSqlPass)->Unit(benchmark::kMillisecond);

void YearWarm(benchmark::State& state)
{
    StoredYear& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(kLastDay.addDays(1 - bench::kDays), kLastDay);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(1 - bench::kDays), kLastDay));
    }
}
BENCHMARK(YearWarm)->Unit(benchmark::kMicrosecond);

// The screens' refresh: a second later each time, so today is read and built again.
void MonthWarmNextSecond(benchmark::State& state)
{
    StoredYear& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    history.Days(kLastDay.addDays(-29), kLastDay);
    for (auto _ : state) {
        year.Clock().advance(std::chrono::seconds(1));
        benchmark::DoNotOptimize(history.Days(kLastDay.addDays(-29), kLastDay));
    }
    year.Clock().setUtcNow(year.Noon());
}
BENCHMARK(MonthWarmNextSecond)->Unit(benchmark::kMicrosecond);

// The monitors' ask on every sample: today's total, read afresh each time.
void TodayTotal(benchmark::State& state)
{
    StoredYear& year = TheYear();
    UsageHistory history(year.Events(), year.Guards(), year.Clock());
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.TotalSec(kLastDay));
    }
}
BENCHMARK(TodayTotal)->Unit(benchmark::kMicrosecond);

} // namespace
