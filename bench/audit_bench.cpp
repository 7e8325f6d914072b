// Figures for the consistency audit over a year of stored use (about 500 stretches a day over 40 apps and
// 200 titles) with a stored summary for every day: the audit as it runs, beside the day-by-day check it
// replaced (every stored day's totals computed with a read of its own) and one plain SQL aggregate pass
// over the year's rows, in the same run.

#include "StoredYear.h"
#include "storage/ConsistencyAudit.h"
#include "storage/SummaryStore.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;
using qv::bench::kDays;
using qv::bench::kLastDay;
using qv::bench::StoredYear;

const QTimeZone& Zone()
{
    static const QTimeZone zone(QByteArrayLiteral("Europe/Berlin"));
    return zone;
}

QDate FirstDay()
{
    return kLastDay.addDays(1 - kDays);
}

// The year, with every day's summary written as the tracker's roll-up writes it.
StoredYear& TheYear()
{
    static StoredYear& year = []() -> StoredYear& {
        StoredYear& y = qv::bench::TheYear();
        SummaryStore summaries(y.Database(), y.Events());
        for (QDate day = FirstDay(); day <= kLastDay; day = day.addDays(1)) {
            summaries.RecomputeDay(day, Zone());
        }
        return y;
    }();
    return year;
}

void Audit(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        const auto findings = ConsistencyAudit::Run(year.Database(), year.Events(), Zone(), kLastDay);
        if (!findings.empty()) {
            state.SkipWithError("the stored year should be consistent");
        }
        benchmark::DoNotOptimize(findings);
    }
}
BENCHMARK(Audit)->Unit(benchmark::kMillisecond);

// The summary check as it was: each stored day read and totalled on its own, then compared.
void AuditDayByDay(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        int mismatches = 0;
        year.Database().Query<int>(
            QStringLiteral("SELECT day, active_sec, passive_sec, idle_sec FROM daily_summary ORDER BY day;"),
            SqliteParams(), [&](const SqliteStatement& row) {
                const QDate day = QDate::fromString(row.Text(0), Qt::ISODate);
                if (day == kLastDay) {
                    return 0;
                }
                const SummaryStore::DayTotals stored { row.Int(1), row.Int(2), row.Int(3) };
                if (!(SummaryStore::Compute(year.Events(), day, Zone()) == stored)) {
                    ++mismatches;
                }
                return 0;
            });
        benchmark::DoNotOptimize(mismatches);
    }
}
BENCHMARK(AuditDayByDay)->Unit(benchmark::kMillisecond);

// The yardstick: one aggregate pass over the year's rows.
void YearSqlPass(benchmark::State& state)
{
    StoredYear& year = TheYear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.SqlPassOverDays(FirstDay(), kLastDay));
    }
}
BENCHMARK(YearSqlPass)->Unit(benchmark::kMillisecond);

} // namespace
