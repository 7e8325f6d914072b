// Figures for the usage reports over a year of stored use (about 500 stretches a day over 40 apps and 200
// titles, one rule group; the clock at noon of the year's last day, a Sunday): the day report (today,
// yesterday, half a year back), the week, month and all-time reports, the four-week trend, the rankings
// and summary of a month, and the daily breakdown. Each is asked cold (a fresh history, as after a start
// or a change of the rules) and warm (the same history asked again within the clock second), and beside
// it, in the same run, one plain SQL aggregate pass over the rows of the usage days the report reads (a
// day report also reads the day before it, a period report the period before it).

#include "StoredYear.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/DailyUsageBreakdown.h"
#include "reporting/UsageHistory.h"
#include "reporting/UsageRanking.h"
#include "reporting/UsageSummary.h"
#include "reporting/UsageTotals.h"

#include <benchmark/benchmark.h>
#include <utility>

namespace {

using namespace qv;
using qv::bench::kLastDay;
using qv::bench::StoredYear;
using qv::bench::TheYear;

enum class Report { Day, Week, Month, AllTime, Trend, Rankings, Breakdown };

// The usage days whose rows the report reads; back counts days before today for the day reports.
std::pair<QDate, QDate> DaysOf(Report report, int back)
{
    const QDate day = kLastDay.addDays(-back);
    switch (report) {
    case Report::Day:
        return { day.addDays(-1), day };
    case Report::Week: // this week and the one before, Monday to today
        return { kLastDay.addDays(1 - kLastDay.dayOfWeek() - 7), kLastDay };
    case Report::Month: // this month and the one before
        return { QDate(kLastDay.year(), kLastDay.month(), 1).addMonths(-1), kLastDay };
    case Report::AllTime:
        return { kLastDay.addDays(1 - bench::kDays), kLastDay };
    case Report::Trend: // four weeks up to this week's Sunday
        return { kLastDay.addDays(1 - kLastDay.dayOfWeek() - 21), kLastDay };
    case Report::Rankings: // this month
        return { QDate(kLastDay.year(), kLastDay.month(), 1), kLastDay };
    case Report::Breakdown:
        return { day, day };
    }
    return { day, day };
}

// The reports, over one history.
class Reports {
public:
    explicit Reports(StoredYear& year)
        : m_history(year.Events(), year.Guards(), year.Clock())
        , m_query(m_history)
        , m_breakdown(year.Events(), year.Guards(), year.Clock())
    {
    }

    void Ask(Report report, int back)
    {
        const QDate day = kLastDay.addDays(-back);
        switch (report) {
        case Report::Day:
            benchmark::DoNotOptimize(m_query.Day(day, UsageFilter::All));
            return;
        case Report::Week:
            benchmark::DoNotOptimize(m_query.Period(UsagePeriod::Week, std::nullopt, UsageFilter::All, std::nullopt));
            return;
        case Report::Month:
            benchmark::DoNotOptimize(m_query.Period(UsagePeriod::Month, std::nullopt, UsageFilter::All, std::nullopt));
            return;
        case Report::AllTime:
            benchmark::DoNotOptimize(
                m_query.Period(UsagePeriod::AllTime, std::nullopt, UsageFilter::All, std::nullopt));
            return;
        case Report::Trend:
            benchmark::DoNotOptimize(m_query.Trend());
            return;
        case Report::Rankings: {
            const auto [first, last] = DaysOf(report, back);
            const UsageTotals::DayList days = m_history.Days(first, last);
            benchmark::DoNotOptimize(UsageRanking::ForDay(UsageTotals::Sum(days, UsageFilter::Apps)));
            benchmark::DoNotOptimize(
                UsageRanking::Split(UsageRanking::Sorted(UsageTotals::Sum(days, UsageFilter::All)), 15));
            benchmark::DoNotOptimize(UsageSummary::Of(days, kLastDay));
            return;
        }
        case Report::Breakdown:
            benchmark::DoNotOptimize(m_breakdown.ForDay(day, 12));
            return;
        }
    }

private:
    UsageHistory m_history;
    ComputerUsageQuery m_query;
    DailyUsageBreakdown m_breakdown;
};

void Cold(benchmark::State& state, Report report)
{
    StoredYear& year = TheYear();
    const int back = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Reports reports(year);
        reports.Ask(report, back);
    }
}

void Warm(benchmark::State& state, Report report)
{
    StoredYear& year = TheYear();
    const int back = static_cast<int>(state.range(0));
    Reports reports(year);
    reports.Ask(report, back);
    for (auto _ : state) {
        reports.Ask(report, back);
    }
}

void SqlPass(benchmark::State& state, Report report)
{
    StoredYear& year = TheYear();
    const auto [first, last] = DaysOf(report, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.SqlPassOverDays(first, last));
    }
}

// Arg: days before today, for the day report and the breakdown; 0 for the others.
#define QV_REPORT(name, report, ...)                                                                                   \
    BENCHMARK_CAPTURE(Cold, name, report)->Args(__VA_ARGS__)->Unit(benchmark::kMicrosecond);                           \
    BENCHMARK_CAPTURE(Warm, name, report)->Args(__VA_ARGS__)->Unit(benchmark::kMicrosecond);                           \
    BENCHMARK_CAPTURE(SqlPass, name, report)->Args(__VA_ARGS__)->Unit(benchmark::kMicrosecond)

QV_REPORT(DayToday, Report::Day, { 0 });
QV_REPORT(DayYesterday, Report::Day, { 1 });
QV_REPORT(DayHalfAYearBack, Report::Day, { 180 });
QV_REPORT(Week, Report::Week, { 0 });
QV_REPORT(Month, Report::Month, { 0 });
QV_REPORT(AllTime, Report::AllTime, { 0 });
QV_REPORT(Trend, Report::Trend, { 0 });
QV_REPORT(MonthRankings, Report::Rankings, { 0 });
QV_REPORT(BreakdownToday, Report::Breakdown, { 0 });
QV_REPORT(BreakdownYesterday, Report::Breakdown, { 1 });

} // namespace
