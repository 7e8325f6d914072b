// Figures for the usage screens over a year of stored use (StoredYear): the time the computer-usage page
// takes to switch to each view, warm (the history has the days in its cache), which is the page's whole
// refresh: the day, period and trend reports turned into the titles, summaries and chart records; and
// the time each chart takes to paint at 1280 x 800 into an image, as Qt Quick's software renderer has a
// painted item do. Beside them in the same run: one plain SQL aggregate pass over the view's span, and
// the fill of a blank 1280 x 800 image.

#include "StoredYear.h"
#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "controls/charts/DailyTrendChart.h"
#include "controls/charts/HourHeatmap.h"
#include "controls/charts/StackedBarChart.h"
#include "controls/charts/UsageBarChart.h"
#include "controls/charts/UsageTimelineChart.h"
#include "exclusions/QuietTime.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/SessionQuery.h"
#include "reporting/UsageHistory.h"
#include "services/Messenger.h"
#include "snooze/SnoozeCounter.h"
#include "storage/GuardStore.h"
#include "viewmodels/usage/ComputerUsagePageViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;
using qv::bench::kLastDay;
using qv::bench::StoredYear;

// The screens of one run over the stored year, the page refreshed once so that the history is warm.
struct Screens {
    Screens()
    {
        if (QCoreApplication::instance() == nullptr) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            static int argc = 1;
            static char name[] = "usage_screens_bench";
            static char* argv[] = { name, nullptr };
            app = std::make_unique<QGuiApplication>(argc, argv);
        }
        StoredYear& year = qv::bench::TheYear();
        snooze = std::make_unique<SnoozeCounter>(year.Database(), year.Clock());
        quiet = std::make_unique<QuietTime>(year.Database());
        daily = std::make_unique<DailyUsageTargetMonitor>(
            year.Database(), *snooze, *quiet, year.Clock(), year.Events(), year.Guards());
        continuous = std::make_unique<ContinuousUseMonitor>(year.Database(), *snooze, *quiet, year.Clock());
        history = std::make_unique<UsageHistory>(year.Events(), year.Guards(), year.Clock());
        query = std::make_unique<ComputerUsageQuery>(*history);
        sessions = std::make_unique<SessionQuery>(year.Events(), year.Guards(), year.Clock());
        screenTime = std::make_unique<ScreenTimeTodayViewModel>(*query, *history, *daily);
        session = std::make_unique<CurrentSessionViewModel>(*sessions, *continuous, &messenger);
        page = std::make_unique<ComputerUsagePageViewModel>(*query, *screenTime, *session);
        for (const UsagePeriod period : { UsagePeriod::Week, UsagePeriod::Month, UsagePeriod::AllTime }) {
            page->SetPeriod(period);
        }
        page->PrevDay();
        page->NextDay();
    }

    std::unique_ptr<QGuiApplication> app;
    Messenger messenger;
    std::unique_ptr<SnoozeCounter> snooze;
    std::unique_ptr<QuietTime> quiet;
    std::unique_ptr<DailyUsageTargetMonitor> daily;
    std::unique_ptr<ContinuousUseMonitor> continuous;
    std::unique_ptr<UsageHistory> history;
    std::unique_ptr<ComputerUsageQuery> query;
    std::unique_ptr<SessionQuery> sessions;
    std::unique_ptr<ScreenTimeTodayViewModel> screenTime;
    std::unique_ptr<CurrentSessionViewModel> session;
    std::unique_ptr<ComputerUsagePageViewModel> page;
};

Screens& TheScreens()
{
    static Screens screens;
    return screens;
}

// Arg: the period to switch to (0 week, 1 month, 2 all time), from another one.
void SwitchToPeriod(benchmark::State& state)
{
    ComputerUsagePageViewModel& page = *TheScreens().page;
    const auto to = static_cast<UsagePeriod>(state.range(0));
    const UsagePeriod from = to == UsagePeriod::Week ? UsagePeriod::Month : UsagePeriod::Week;
    for (auto _ : state) {
        state.PauseTiming();
        page.SetPeriod(from);
        state.ResumeTiming();
        page.SetPeriod(to);
    }
    state.counters["columns"] = static_cast<double>(page.Columns().size());
}
BENCHMARK(SwitchToPeriod)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The part of a switch that is the reports alone (day, period and trend), without the page's records.
void ReportsOfPeriod(benchmark::State& state)
{
    Screens& screens = TheScreens();
    const auto period = static_cast<UsagePeriod>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(screens.query->Day(std::nullopt, UsageFilter::All));
        benchmark::DoNotOptimize(screens.query->Period(period, std::nullopt, UsageFilter::All, std::nullopt));
        benchmark::DoNotOptimize(screens.query->Trend());
    }
}
BENCHMARK(ReportsOfPeriod)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One step of the day section back to yesterday and one forward to today.
void StepDayBackAndForth(benchmark::State& state)
{
    ComputerUsagePageViewModel& page = *TheScreens().page;
    page.SetPeriod(UsagePeriod::Week);
    for (auto _ : state) {
        page.PrevDay();
        page.NextDay();
    }
    state.counters["lanes"] = static_cast<double>(page.DayLanes().size());
}
BENCHMARK(StepDayBackAndForth)->Unit(benchmark::kMillisecond);

// Five seconds of the page shown on today in each view (Arg: 0 week, 1 month, 2 all time): the clock
// one second on before each of five OnSecond calls, as the main window's timer does; the page refreshes
// its reports on every fifth second while the shown day or period holds today.
void FiveSecondsShownOnToday(benchmark::State& state)
{
    Screens& screens = TheScreens();
    ComputerUsagePageViewModel& page = *screens.page;
    ManualClock& clock = qv::bench::TheYear().Clock();
    const QDateTime start = clock.GetUtcNow();
    page.SetPeriod(static_cast<UsagePeriod>(state.range(0)));
    page.OnShown();
    for (auto _ : state) {
        for (int second = 0; second < 5; ++second) {
            clock.advance(std::chrono::seconds(1));
            page.OnSecond();
        }
    }
    clock.setUtcNow(start);
    page.SetPeriod(UsagePeriod::Week);
}
BENCHMARK(FiveSecondsShownOnToday)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The refresh right after the rules changed (Arg: the view), which builds every shown day anew from the
// store: once per change of the rules, not every five seconds.
void RefreshAfterRulesChange(benchmark::State& state)
{
    Screens& screens = TheScreens();
    ComputerUsagePageViewModel& page = *screens.page;
    GuardStore& guards = qv::bench::TheYear().Guards();
    page.SetPeriod(static_cast<UsagePeriod>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        GuardGroup group = guards.GetGroups().front();
        guards.SaveGroup(group);
        state.ResumeTiming();
        page.Refresh();
    }
    page.SetPeriod(UsagePeriod::Week);
}
BENCHMARK(RefreshAfterRulesChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The yardstick: one SQL aggregate pass over today, the week, the month and the year before the last day.
void SqlPassOverSpan(benchmark::State& state)
{
    TheScreens();
    StoredYear& year = qv::bench::TheYear();
    const int days = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(year.SqlPassOverDays(kLastDay.addDays(1 - days), kLastDay));
    }
}
BENCHMARK(SqlPassOverSpan)->Arg(1)->Arg(7)->Arg(31)->Arg(365)->Unit(benchmark::kMillisecond);

// Paints a chart of the page's current records into a 1280 x 800 image.
template <typename Chart, typename Fill> void PaintChart(benchmark::State& state, Fill fill)
{
    Screens& screens = TheScreens();
    Chart chart;
    chart.setWidth(1280);
    chart.setHeight(800);
    fill(chart, *screens.page);
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.paint(&painter);
    }
}

void PaintBars(benchmark::State& state)
{
    PaintChart<UsageBarChart>(state, [](UsageBarChart& c, ComputerUsagePageViewModel& p) { c.SetBars(p.DayBars()); });
}
BENCHMARK(PaintBars)->Unit(benchmark::kMillisecond);

void PaintTimeline(benchmark::State& state)
{
    PaintChart<UsageTimelineChart>(state, [](UsageTimelineChart& c, ComputerUsagePageViewModel& p) {
        c.SetZone(p.DayZone());
        c.SetLanes(p.DayLanes());
    });
}
BENCHMARK(PaintTimeline)->Unit(benchmark::kMillisecond);

// Arg: the period of the columns (0 week, 1 month, 2 all time).
void PaintColumns(benchmark::State& state)
{
    TheScreens().page->SetPeriod(static_cast<UsagePeriod>(state.range(0)));
    PaintChart<StackedBarChart>(
        state, [](StackedBarChart& c, ComputerUsagePageViewModel& p) { c.SetColumns(p.Columns()); });
}
BENCHMARK(PaintColumns)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void PaintHeatmap(benchmark::State& state)
{
    TheScreens().page->SetPeriod(UsagePeriod::Month);
    PaintChart<HourHeatmap>(state, [](HourHeatmap& c, ComputerUsagePageViewModel& p) { c.SetRows(p.HeatRows()); });
}
BENCHMARK(PaintHeatmap)->Unit(benchmark::kMillisecond);

void PaintTrend(benchmark::State& state)
{
    PaintChart<DailyTrendChart>(state, [](DailyTrendChart& c, ComputerUsagePageViewModel& p) {
        c.SetBlocks(p.TrendBlocks());
        c.setShowWeekStats(true);
    });
}
BENCHMARK(PaintTrend)->Unit(benchmark::kMillisecond);

// The yardstick: the fill of a blank 1280 x 800 image that every paint above starts with.
void BlankFill(benchmark::State& state)
{
    TheScreens();
    QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRectF(0, 0, 1280, 800), QColor(0, 0, 0, 0));
    }
}
BENCHMARK(BlankFill)->Unit(benchmark::kMillisecond);

} // namespace
