#include "app/viewmodels/GuiApp.h"
#include "viewmodels/usage/ComputerUsagePageViewModel.h"
#include "viewmodels/usage/LegendListModel.h"
#include "viewmodels/usage/UsageColors.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using Page = ComputerUsagePageViewModel;

UsageItem App(const char* name)
{
    return { UsageKind::App, QString::fromLatin1(name) };
}

UsageItem Site(const char* name)
{
    return { UsageKind::Website, QString::fromLatin1(name) };
}

PeriodUsageReport Report(UsagePeriod period, QDate start, QDate end, QDate today)
{
    PeriodUsageReport report;
    report.Range = { period, start, end };
    report.Today = today;
    report.FirstDay = QDate(2025, 6, 1);
    return report;
}

TEST(UsagePresentationTest, DayComparisons)
{
    struct Case {
        int now;
        std::optional<int> before;
        bool today;
        Page::Comparison expected;
    };
    const Case cases[] = {
        { 100, std::nullopt, true, { QString(), 0 } },
        { 159, 100, true, { QStringLiteral("Same as yesterday at this time"), 0 } },
        { 41, 100, true, { QStringLiteral("Same as yesterday at this time"), 0 } },
        { 160, 100, true, { QStringLiteral("\u2191 1m vs yesterday at this time"), 1 } },
        { 159, 100, false, { QStringLiteral("Same as the day before"), 0 } },
        { 160, 100, false, { QStringLiteral("\u2191 1m vs the day before"), 1 } },
        { 0, 1500, true, { QStringLiteral("\u2193 25m vs yesterday at this time"), -1 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Page::DayComparison(c.now, c.before, c.today), c.expected) << c.now << " " << c.today;
    }
}

TEST(UsagePresentationTest, PeriodComparisonsRoundHalvesToEven)
{
    const QDate today(2026, 1, 7);
    struct Case {
        UsagePeriod period;
        QDate start;
        QDate end;
        int average;
        std::optional<int> previous;
        Page::Comparison expected;
    };
    const Case cases[] = {
        { UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, 201, 200, { QStringLiteral("Same as last week"), 0 } },
        { UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, 205, 200,
            { QStringLiteral("\u2191 2% vs last week"), 1 } },
        { UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, 203, 200,
            { QStringLiteral("\u2191 2% vs last week"), 1 } },
        { UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, 300, 0, { QString(), 0 } },
        { UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, 300, std::nullopt, { QString(), 0 } },
        { UsagePeriod::Week, { 2025, 12, 22 }, { 2025, 12, 28 }, 100, 200,
            { QStringLiteral("\u2193 50% vs the week before"), -1 } },
        { UsagePeriod::Month, { 2026, 1, 1 }, { 2026, 1, 31 }, 920, 1000,
            { QStringLiteral("\u2193 8% vs December"), -1 } },
    };
    for (const Case& c : cases) {
        PeriodUsageReport report = Report(c.period, c.start, c.end, today);
        report.DailyAverageSec = c.average;
        report.PreviousAverageSec = c.previous;
        EXPECT_EQ(Page::PeriodComparison(report), c.expected) << c.average;
    }
}

TEST(UsagePresentationTest, DayAndPeriodHeadings)
{
    const QDate today(2026, 1, 7); // a Wednesday
    struct DayCase {
        QDate day;
        const char* title;
        const char* sub;
    };
    const DayCase days[] = {
        { today, "Today", "Wednesday, 7 January" },
        { { 2026, 1, 6 }, "Yesterday", "Tuesday, 6 January" },
        { { 2026, 1, 5 }, "Monday, 5 January", "" },
        { { 2025, 12, 29 }, "Monday, 29 December", "2025" },
    };
    for (const DayCase& c : days) {
        EXPECT_EQ(Page::DayTitleFor(c.day, today), QString::fromLatin1(c.title));
        EXPECT_EQ(Page::DaySubFor(c.day, today), QString::fromLatin1(c.sub));
    }
    EXPECT_EQ(Page::RangeText({ 2026, 1, 5 }, { 2026, 1, 11 }), QStringLiteral("5 \u2013 11 Jan"));
    EXPECT_EQ(Page::RangeText({ 2026, 1, 26 }, { 2026, 2, 1 }), QStringLiteral("26 Jan \u2013 1 Feb"));
    EXPECT_EQ(Page::RangeText({ 2025, 12, 29 }, { 2026, 1, 4 }), QStringLiteral("29 Dec 2025 \u2013 4 Jan 2026"));

    struct PeriodCase {
        PeriodUsageReport report;
        const char* title;
        const char* sub;
    };
    PeriodUsageReport empty = Report(UsagePeriod::AllTime, today, today, today);
    empty.FirstDay.reset();
    const PeriodCase periods[] = {
        { Report(UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, today), "5 \u2013 11 Jan", "This week" },
        { Report(UsagePeriod::Week, { 2025, 12, 29 }, { 2026, 1, 4 }, today), "29 Dec 2025 \u2013 4 Jan 2026",
            "Last week" },
        { Report(UsagePeriod::Week, { 2025, 12, 22 }, { 2025, 12, 28 }, today), "22 \u2013 28 Dec", "" },
        { Report(UsagePeriod::Month, { 2026, 1, 1 }, { 2026, 1, 31 }, today), "January 2026", "This month" },
        { Report(UsagePeriod::Month, { 2025, 12, 1 }, { 2025, 12, 31 }, today), "December 2025", "" },
        { Report(UsagePeriod::AllTime, { 2025, 6, 1 }, today, today), "All time", "since 1 Jun 2025" },
        { empty, "All time", "nothing recorded yet" },
    };
    for (const PeriodCase& c : periods) {
        const auto [title, sub] = Page::PeriodHeading(c.report);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(sub, QString::fromLatin1(c.sub));
    }
}

TEST(UsagePresentationTest, SummariesOfADayAndAPeriod)
{
    UsageSummary summary;
    summary.TotalSec = 2 * 3600 + 300;
    summary.TopApp = ItemSeconds { App("Firefox"), 3600 };
    summary.SessionCount = 3;
    summary.LongestSessionSec = 2400;
    summary.Span = UseSpan { std::chrono::hours(9), std::chrono::hours(17) + std::chrono::minutes(30) };
    const SummaryViewModel day
        = Page::Summary(summary, 1, QString(), { QStringLiteral("\u2193 5m vs the day before"), -1 }, false);
    EXPECT_EQ(day,
        SummaryViewModel(QStringLiteral("2h 05m"), QString(), QStringLiteral("\u2193 5m vs the day before"), true,
            false, QStringLiteral("Firefox"), QStringLiteral("1h 00m"), QStringLiteral("\u2014"),
            QStringLiteral("none yet"), QStringLiteral("3"), QStringLiteral("longest 40m"),
            QStringLiteral("9:00 AM \u2013 5:30 PM"), QStringLiteral("across 8h 30m"), 13));
    EXPECT_FALSE(day.HasScreenSub());
    EXPECT_TRUE(day.HasCompare());
    EXPECT_TRUE(day.LifeIsMid());

    const SummaryViewModel period = Page::Summary(UsageSummary {}, 7, QStringLiteral("0m a day"), {}, true);
    EXPECT_EQ(period.Sessions, QStringLiteral("0"));
    EXPECT_EQ(period.SessionsSub, QStringLiteral("no sessions"));
    EXPECT_EQ(period.UseSpan, QStringLiteral("\u2014"));
    EXPECT_EQ(period.UseSpanSub, QStringLiteral("none yet"));
    EXPECT_EQ(Page::UseSpanSub(summary.Span, true), QStringLiteral("on an average day"));
    EXPECT_FALSE(period.HasCompare());
}

TEST(UsagePresentationTest, SummaryBandsAndLiveEquality)
{
    struct Case {
        int percent;
        bool low, mid, high;
        double bar;
        bool over;
    };
    const Case cases[] = {
        { 9, true, false, false, 9, false },
        { 10, false, true, false, 10, false },
        { 25, false, true, false, 25, false },
        { 26, false, false, true, 26, false },
        { 100, false, false, true, 100, false },
        { 101, false, false, true, 100, true },
    };
    for (const Case& c : cases) {
        SummaryViewModel s;
        s.LifePercent = c.percent;
        EXPECT_EQ(s.LifeIsLow(), c.low) << c.percent;
        EXPECT_EQ(s.LifeIsMid(), c.mid) << c.percent;
        EXPECT_EQ(s.LifeIsHigh(), c.high) << c.percent;
        EXPECT_EQ(s.LifeBarValue(), c.bar) << c.percent;
        EXPECT_EQ(s.LifeBarOver(), c.over) << c.percent;
    }
    EXPECT_EQ(SummaryViewModel::Empty().LifeText(), QStringLiteral("0% of life"));
    const SummaryViewModel plain;
    auto* first = reinterpret_cast<ScreenTimeTodayViewModel*>(0x10);
    auto* second = reinterpret_cast<ScreenTimeTodayViewModel*>(0x20);
    EXPECT_EQ(plain, SummaryViewModel());
    EXPECT_NE(plain.WithLive(first, nullptr), plain.WithLive(second, nullptr));
    EXPECT_TRUE(plain.WithLive(first, nullptr).IsLive());
}

TEST(UsagePresentationTest, TextsOfFiltersAndEmptyStates)
{
    struct Case {
        UsageFilter filter;
        const char* name;
        const char* today;
        const char* week;
    };
    const Case cases[] = {
        { UsageFilter::All, "apps or websites", "No apps or websites used yet today.", "Nothing recorded this week." },
        { UsageFilter::Websites, "websites", "No websites used yet today.", "No websites used in this week." },
        { UsageFilter::Apps, "apps", "No apps used yet today.", "No apps used in this week." },
        { UsageFilter::RuleApps, "apps or websites from your rules",
            "No apps or websites from your rules used yet today.",
            "No apps or websites from your rules used in this week." },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Page::FilterName(c.filter), QString::fromLatin1(c.name));
        EXPECT_EQ(Page::DayEmptyText(c.filter, true), QString::fromLatin1(c.today));
        EXPECT_EQ(Page::PeriodEmptyText(UsagePeriod::Week, c.filter), QString::fromLatin1(c.week));
    }
    EXPECT_EQ(Page::DayEmptyText(UsageFilter::Apps, false), QStringLiteral("No apps used on this day."));
    EXPECT_EQ(
        Page::PeriodEmptyText(UsagePeriod::Month, UsageFilter::All), QStringLiteral("Nothing recorded this month."));
    EXPECT_EQ(
        Page::PeriodEmptyText(UsagePeriod::Month, UsageFilter::Apps), QStringLiteral("No apps used in this month."));
    EXPECT_EQ(Page::PeriodEmptyText(UsagePeriod::AllTime, UsageFilter::All), QStringLiteral("Nothing recorded yet."));
}

TEST(UsagePresentationTest, ColoursGoOutInOrderOfFirstAppearance)
{
    UsageColors colors;
    colors.Assign({});
    EXPECT_EQ(colors.For(App("A")), QStringLiteral("#8A909B"));
    colors.Assign({ App("A"), App("B"), App("A") });
    EXPECT_EQ(colors.For(App("A")), QStringLiteral("#7A9CD0"));
    EXPECT_EQ(colors.For(App("B")), QStringLiteral("#CF8290"));
    colors.Assign({ App("B"), Site("C") });
    EXPECT_EQ(colors.For(App("B")), QStringLiteral("#CF8290"));
    EXPECT_EQ(colors.For(Site("C")), QStringLiteral("#62A8A0"));
    EXPECT_EQ(colors.For(std::nullopt), QStringLiteral("#8A909B"));
    EXPECT_EQ(colors.For(Site("A")), QStringLiteral("#8A909B")); // the kind counts

    UsageColors many;
    std::vector<UsageItem> items;
    for (int i = 0; i < 17; ++i) {
        items.push_back({ UsageKind::App, QString::number(i) });
    }
    many.Assign(items);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(many.For(items[static_cast<std::size_t>(i)]), UsageColors::Palette()[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(many.For(items[15]), QStringLiteral("#7A9CD0"));
    EXPECT_EQ(many.For(items[16]), QStringLiteral("#CF8290"));
}

TEST(UsagePresentationTest, ChartRecordsOfTheDay)
{
    DayUsageReport report;
    report.Bars.Named = { { App("Firefox"), 600 }, { Site("example.org"), 300 } };
    report.Bars.OtherSec = 30;
    report.Bars.OtherCount = 1;
    report.Timeline
        = { { App("Firefox"), { { App("Firefox"), 0, 600 } } }, { std::nullopt, { { App("X"), 700, 730 } } } };
    UsageColors colors;
    colors.Assign({ Site("example.org"), App("Firefox") });
    const UsageBarList bars = Page::DayBarsOf(report, colors);
    ASSERT_EQ(bars.size(), 3U);
    EXPECT_EQ(
        bars[0], (UsageBar { QStringLiteral("Firefox"), 600, QStringLiteral("#CF8290"), QStringLiteral("Firefox") }));
    EXPECT_EQ(bars[2],
        (UsageBar { QStringLiteral("Other"), 30, QStringLiteral("#8A909B"), QStringLiteral("Other (1 more)") }));
    report.Bars.OtherCount = 3;
    EXPECT_EQ(Page::DayBarsOf(report, colors)[2].TipTitle, QStringLiteral("Other (3 more)"));
    report.Bars.OtherCount = 0;
    EXPECT_EQ(Page::DayBarsOf(report, colors).size(), 2U);

    const UsageLaneList lanes = Page::DayLanesOf(report, colors);
    ASSERT_EQ(lanes.size(), 2U);
    EXPECT_EQ(lanes[0].Label, QStringLiteral("Firefox"));
    EXPECT_EQ(lanes[0].Color, QStringLiteral("#CF8290"));
    EXPECT_EQ(lanes[1].Label, QStringLiteral("Other"));
    EXPECT_EQ(lanes[1].Color, QStringLiteral("#8A909B"));
}

TEST(UsagePresentationTest, ColumnsOfWeeksMonthsAndAllTime)
{
    const QDate today(2026, 1, 7);
    UsageColors colors;
    colors.Assign({ App("Firefox") });
    struct Case {
        UsagePeriod period;
        QDate start;
        QDate end;
        const char* label;
        const char* sub;
        const char* tip;
        bool current;
    };
    const Case cases[] = {
        { UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 5 }, "Mon", "5", "Mon 5 Jan", false },
        { UsagePeriod::Week, today, today, "Wed", "7", "Wed 7 Jan", true },
        { UsagePeriod::Month, { 2026, 1, 1 }, { 2026, 1, 1 }, "1", "", "Thu 1 Jan", false },
        { UsagePeriod::Month, { 2026, 1, 4 }, { 2026, 1, 4 }, "", "", "Sun 4 Jan", false },
        { UsagePeriod::Month, { 2026, 1, 30 }, { 2026, 1, 30 }, "30", "", "Fri 30 Jan", false },
        { UsagePeriod::AllTime, { 2026, 1, 1 }, { 2026, 1, 31 }, "Jan", "2026", "January 2026, average day", true },
    };
    for (const Case& c : cases) {
        const PeriodUsageReport report = Report(c.period, { 2026, 1, 1 }, { 2026, 1, 31 }, today);
        const StackedColumn column
            = Page::Column({ c.start, c.end, { { App("Firefox"), 60 } }, 20, false }, report, colors);
        EXPECT_EQ(column.Label, QString::fromLatin1(c.label)) << c.tip;
        EXPECT_EQ(column.SubLabel, QString::fromLatin1(c.sub)) << c.tip;
        EXPECT_EQ(column.TipTitle, QString::fromLatin1(c.tip));
        EXPECT_EQ(column.IsCurrent, c.current) << c.tip;
        ASSERT_EQ(column.Segments.size(), 2U);
        EXPECT_EQ(column.Segments[0], (StackedSegment { QStringLiteral("Firefox"), 60, QStringLiteral("#7A9CD0") }));
        EXPECT_EQ(column.Segments[1], (StackedSegment { QStringLiteral("Other"), 20, QStringLiteral("#8A909B") }));
    }
}

TEST(UsagePresentationTest, HeatRowsShadesAndNote)
{
    PeriodUsageReport week = Report(UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, { 2026, 1, 7 });
    HeatDay monday;
    monday.Weekday = Qt::Monday;
    monday.Date = QDate(2026, 1, 5);
    monday.Hours[9] = 600;
    HeatDay wednesday;
    wednesday.Weekday = Qt::Wednesday;
    week.Heat = { monday, wednesday };
    const HeatRowList rows = Page::HeatRowsOf(week);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].Label, QStringLiteral("Mon"));
    EXPECT_EQ(rows[0].TipLabel, QStringLiteral("Mon 5 Jan"));
    EXPECT_EQ(rows[0].Seconds[9], 600);
    EXPECT_EQ(rows[1].TipLabel, QStringLiteral("Average Wednesday"));

    const QStringList shades = Page::HeatShades(QStringLiteral("#E3A857"));
    EXPECT_EQ(shades,
        (QStringList { QStringLiteral("#14e3a857"), QStringLiteral("#33e3a857"), QStringLiteral("#52e3a857"),
            QStringLiteral("#75e3a857"), QStringLiteral("#9ee3a857"), QStringLiteral("#cce3a857") }));

    EXPECT_EQ(Page::HeatNoteOf(week), QString());
    week.Pick = App("Firefox");
    EXPECT_EQ(Page::HeatNoteOf(week), QStringLiteral("Firefox"));
    PeriodUsageReport month = Report(UsagePeriod::Month, { 2026, 1, 1 }, { 2026, 1, 31 }, { 2026, 1, 7 });
    EXPECT_EQ(Page::HeatNoteOf(month), QStringLiteral("average day"));
    month.Pick = App("Firefox");
    EXPECT_EQ(Page::HeatNoteOf(month), QStringLiteral("Firefox  \u00B7  average day"));
}

TEST(UsagePresentationTest, TrendBars)
{
    struct Case {
        TrendDay day;
        TrendBar bar;
    };
    const Case cases[] = {
        { { { 2026, 1, 5 }, 600, TrendDayKind::Recorded },
            { QStringLiteral("M"), 600, QStringLiteral("Mon 5 Jan"), false, false } },
        { { { 2026, 1, 7 }, 60, TrendDayKind::Today },
            { QStringLiteral("W"), 60, QStringLiteral("Today, 7 Jan"), true, false } },
        { { { 2026, 1, 8 }, 0, TrendDayKind::Future },
            { QStringLiteral("T"), 0, QStringLiteral("Thu 8 Jan"), false, true } },
        { { { 2026, 1, 4 }, 0, TrendDayKind::Empty },
            { QStringLiteral("S"), 0, QStringLiteral("Sun 4 Jan"), false, true } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Page::TrendBarOf(c.day), c.bar) << c.bar.Tip.toStdString();
    }
    TrendWeek week;
    week.Days = { cases[0].day };
    week.AverageSec = 600;
    week.Change = 0.25;
    const TrendBlock block = Page::TrendBlockOf(week, { 2026, 1, 7 });
    EXPECT_EQ(block.Bars.size(), 1U);
    EXPECT_EQ(block.AverageSec, 600);
    EXPECT_EQ(block.Change, 0.25);
}

TEST(UsagePresentationTest, LegendRowsAndTheirInPlaceSync)
{
    PeriodUsageReport report = Report(UsagePeriod::Week, { 2026, 1, 5 }, { 2026, 1, 11 }, { 2026, 1, 7 });
    report.Legend.Named = { { App("Firefox"), 3600 }, { Site("example.org"), 600 } };
    UsageColors colors;
    colors.Assign({ App("Firefox"), Site("example.org") });
    std::vector<LegendRowViewModel> rows = Page::LegendRowsOf(report, colors);
    ASSERT_EQ(rows.size(), 2U); // no leftover items: no "Other" row

    report.Legend.OtherCount = 2;
    report.Legend.OtherSec = 120;
    report.Pick = Site("example.org");
    rows = Page::LegendRowsOf(report, colors);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0],
        (LegendRowViewModel { App("Firefox"), QStringLiteral("Firefox"), QStringLiteral("1h 00m"),
            QStringLiteral("#7A9CD0"), false, true }));
    EXPECT_TRUE(rows[1].IsPicked);
    EXPECT_EQ(rows[1].EdgeColor(), QStringLiteral("#CF8290"));
    EXPECT_EQ(rows[2],
        (LegendRowViewModel {
            std::nullopt, QStringLiteral("Other"), QStringLiteral("2m"), QStringLiteral("#8A909B"), false, true }));
    EXPECT_TRUE(rows[2].IsOther());
    EXPECT_FALSE(rows[2].IsClickable());
    EXPECT_EQ(rows[2].EdgeColor(), QStringLiteral("#00000000"));

    LegendListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.Sync(rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.Sync(rows); // nothing new: nothing moves
    EXPECT_EQ(changed.count(), 0);
    rows[0].TimeText = QStringLiteral("1h 01m");
    rows.pop_back();
    model.Sync(rows);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 0);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(model.data(model.index(0), LegendListModel::TimeTextRole).toString(), QStringLiteral("1h 01m"));
}

} // namespace
} // namespace qv
