#include "app/viewmodels/GuiApp.h"
#include "controls/charts/DailyTrendChart.h"
#include "controls/charts/HourHeatmap.h"
#include "controls/charts/StackedBarChart.h"
#include "controls/charts/TimeAxis.h"
#include "controls/charts/UsageBarChart.h"
#include "controls/charts/UsageTimelineChart.h"
#include "reporting/Format.h"
#include "theme/ChartRender.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kDot = QStringLiteral("  \u00B7  ");

// Paints a chart into an image of its size, as the software renderer would.
QImage Paint(ChartItem& chart)
{
    QImage image(std::max(1, static_cast<int>(chart.width())), std::max(1, static_cast<int>(chart.height())),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    chart.paint(&painter);
    return image;
}

TEST(TimeAxisTest, PicksARoundStepWithAtMostFourLines)
{
    struct Case {
        int largest;
        TimeAxis expected;
    };
    const Case cases[] = {
        { 0, { 3600, 3600 } },
        { -5, { 3600, 3600 } },
        { 1, { 300, 300 } },
        { 1200, { 300, 1200 } },
        { 1201, { 600, 1800 } },
        { 3 * 3600 + 1, { 3600, 4 * 3600 } },
        { 345600, { 86400, 345600 } },
        { 345601, { 86400, 432000 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeAxis::For(c.largest), c.expected) << c.largest;
    }
}

TEST(TimeAxisTest, MapsSecondsIntoThePlotAndLabelsTheLines)
{
    const TimeAxis axis { 600, 1800 };
    const QRectF plot(32, 20, 300, 180);
    EXPECT_DOUBLE_EQ(axis.Y(plot, 0), 200);
    EXPECT_DOUBLE_EQ(axis.Y(plot, 900), 110);
    EXPECT_DOUBLE_EQ(axis.Y(plot, 1800), 20);
    EXPECT_DOUBLE_EQ(axis.Y(plot, 99999), 20);
    EXPECT_EQ(TimeAxis::Label(7200), QStringLiteral("2h"));
    EXPECT_EQ(TimeAxis::Label(5400), Format::Duration(5400));
}

TEST(ChartTextTest, LaysOutEachStyle)
{
    const QColor ink(10, 20, 30);
    const auto tick = ChartRender::Make({ ChartRender::TextStyle::HourTick, QStringLiteral("12 PM"), 11, ink, 400, 0 });
    EXPECT_EQ(tick->SizeAt(0), 11);
    EXPECT_EQ(tick->SizeAt(3), 8);
    const auto bare = ChartRender::Make({ ChartRender::TextStyle::HourTick, QStringLiteral("noon"), 11, ink, 400, 0 });
    EXPECT_EQ(bare->SizeAt(3), 11);

    const auto figure
        = ChartRender::Make({ ChartRender::TextStyle::Figure, QStringLiteral("1h 05m"), 12, ink, 600, 0 });
    EXPECT_EQ(figure->WeightAt(0), 600); // "1"
    EXPECT_EQ(figure->WeightAt(1), 400); // "h"
    EXPECT_EQ(figure->PaintAt(0), ink);
    EXPECT_NEAR(figure->PaintAt(1).alphaF(), 0.78, 0.01);

    const QString longName = QStringLiteral("A very long application name indeed");
    const auto fit = ChartRender::Make({ ChartRender::TextStyle::Fit, longName, 12, ink, 400, 60 });
    EXPECT_LE(fit->Width(), 60.5);
    EXPECT_TRUE(fit->Text().endsWith(QChar(0x2026))) << fit->Text().toStdString();
    const auto fits = ChartRender::Make({ ChartRender::TextStyle::Fit, QStringLiteral("Go"), 12, ink, 400, 60 });
    EXPECT_EQ(fits->Text(), QStringLiteral("Go"));
}

TEST(ChartTextTest, KeysCompareByContentAndTheCacheStartsAgainWhenFull)
{
    using Key = ChartRender::TextKey;
    const Key a { ChartRender::TextStyle::Plain, QStringLiteral("x"), 12, QColor(), 400, 0 };
    Key nanA = a;
    nanA.Size = std::nan("");
    Key nanB = nanA;
    EXPECT_EQ(nanA, nanB);
    EXPECT_FALSE(a == nanA);
    Key painted = a;
    painted.Paint = QColor(1, 2, 3);
    EXPECT_FALSE(a == painted);

    for (int i = 0; ChartRender::CacheSize() < ChartRender::kCacheLimit; ++i) {
        ChartRender::Cached({ ChartRender::TextStyle::Plain, QStringLiteral("fill %1").arg(i), 12, QColor(), 400, 0 });
    }
    const Key fresh { ChartRender::TextStyle::Plain, QStringLiteral("the next one"), 12, QColor(), 400, 0 };
    const auto first = ChartRender::Cached(fresh);
    EXPECT_EQ(ChartRender::CacheSize(), 1);
    EXPECT_EQ(ChartRender::Cached(fresh), first); // found again, not laid out anew
}

TEST(ChartTextTest, UnknownThemeKeyDrawsGrey)
{
    EXPECT_EQ(ChartRender::Brush(QStringLiteral("NoSuchKey")).rgba(), ChartRender::FallbackColor);
}

TEST(UsageBarChartTest, EveryPointOfASlotGivesItsBar)
{
    UsageBarChart chart;
    chart.setWidth(332);
    EXPECT_FALSE(chart.TipAt({ 100, 50 }));
    const double empty = chart.implicitHeight();
    chart.SetBars({ { QStringLiteral("Firefox"), 3600, QStringLiteral("#7A9CD0"), QStringLiteral("Firefox") },
        { QStringLiteral("Idle"), 0, QStringLiteral("#CF8290"), QStringLiteral("Idle") },
        { QStringLiteral("Other"), 61, QStringLiteral("#8A909B"), QStringLiteral("Other (2 more)") } });
    EXPECT_EQ(chart.implicitHeight(), empty); // the height does not depend on the bars
    struct Case {
        QPointF point;
        std::optional<ChartTip> tip;
    };
    const Case cases[] = {
        { { 31, 100 }, std::nullopt },
        { { 32, 0 }, ChartTip { QStringLiteral("Firefox"), QStringLiteral("1h 00m"), std::nullopt, false } },
        { { 131.9, 199 }, ChartTip { QStringLiteral("Firefox"), QStringLiteral("1h 00m"), std::nullopt, false } },
        { { 132, 10 }, ChartTip { QStringLiteral("Idle"), QStringLiteral("0m"), std::nullopt, false } },
        { { 300, 10 }, ChartTip { QStringLiteral("Other (2 more)"), QStringLiteral("1m"), std::nullopt, false } },
        { { 333, 10 }, std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart.TipAt(c.point), c.tip) << c.point.x();
    }
    chart.setHeight(chart.implicitHeight());
    EXPECT_FALSE(Paint(chart).isNull());
}

StackedColumn Column(std::vector<StackedSegment> segments, bool future = false)
{
    return { QStringLiteral("Mon"), QStringLiteral("5"), std::move(segments), QStringLiteral("Mon 5 Jan"), future,
        false };
}

TEST(StackedBarChartTest, PiecesStackWithGapsAndAtLeastOneUnit)
{
    StackedBarChart chart;
    chart.setWidth(34 + 100);
    chart.SetColumns({ Column({ { QStringLiteral("A"), 3000, QStringLiteral("#7A9CD0") },
        { QStringLiteral("none"), 0, QStringLiteral("#000000") }, { QStringLiteral("B"), 2, QStringLiteral("#CF8290") },
        { QStringLiteral("C"), 600, QStringLiteral("#62A8A0") } }) });
    const TimeAxis axis = chart.Axis();
    EXPECT_EQ(axis, (TimeAxis { 1200, 4800 }));
    const QRectF plot = chart.Plot();
    const auto pieces = chart.Pieces(axis, plot, chart.Columns().front(), 10, 20);
    ASSERT_EQ(pieces.size(), 3U);
    EXPECT_DOUBLE_EQ(pieces[0].bottom(), plot.bottom()); // the first sits on the base line
    EXPECT_GE(pieces[1].height(), 1.0); // two seconds are still drawn
    EXPECT_DOUBLE_EQ(pieces[0].top() - pieces[1].bottom(), 2.0); // never touching
    EXPECT_DOUBLE_EQ(pieces[1].top() - pieces[2].bottom(), 2.0);
    EXPECT_DOUBLE_EQ(pieces[2].top(), axis.Y(plot, 3602));
}

TEST(StackedBarChartTest, TheHitTestNamesThePieceOrTheColumn)
{
    StackedBarChart chart;
    chart.setWidth(34 + 200); // two slots of 100, columns 34 wide centred at 84 and 184
    chart.SetColumns({ Column({ { QStringLiteral("A"), 3000, QStringLiteral("#7A9CD0") },
                           { QStringLiteral("B"), 600, QStringLiteral("#CF8290") } }),
        Column({ { QStringLiteral("A"), 60, QStringLiteral("#7A9CD0") } }, true) });
    const QRectF plot = chart.Plot();
    const TimeAxis axis = chart.Axis();
    const double inA = axis.Y(plot, 1500);
    const double inB = axis.Y(plot, 3300);
    const ChartTip total { QStringLiteral("Mon 5 Jan"), QStringLiteral("1h 00m"), std::nullopt, false };
    const ChartTip a { QStringLiteral("Mon 5 Jan"), QStringLiteral("A") + kDot + QStringLiteral("50m"), std::nullopt,
        false };
    const ChartTip b { QStringLiteral("Mon 5 Jan"), QStringLiteral("B") + kDot + QStringLiteral("10m"), std::nullopt,
        false };
    struct Case {
        QPointF point;
        std::optional<ChartTip> tip;
    };
    const Case cases[] = {
        { { 33, inA }, std::nullopt }, { { 84, inA }, a }, { { 84, inB }, b },
        { { 84 + 17 + 2, inA }, a }, // two units beside still counts
        { { 84 + 17 + 3, inA }, total }, // three units beside: the column
        { { 84, 2 }, total }, // above the stack
        { { 184, plot.bottom() - 1 }, std::nullopt }, // a future column
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart.TipAt(c.point), c.tip) << c.point.x() << "," << c.point.y();
    }
    chart.setHeight(chart.implicitHeight());
    EXPECT_FALSE(Paint(chart).isNull());
}

TEST(HourHeatmapTest, LevelsShadesAndLabels)
{
    struct StepCase {
        int seconds;
        int largest;
        int level;
    };
    const StepCase steps[] = {
        { 0, 100, 0 },
        { -1, 100, 0 },
        { 100, 100, 5 },
        { 20, 100, 1 },
        { 21, 100, 2 },
        { 1, 1, 5 },
    };
    for (const StepCase& c : steps) {
        EXPECT_EQ(HourHeatmap::Step(c.seconds, c.largest), c.level) << c.seconds << "/" << c.largest;
    }
    EXPECT_EQ(HourHeatmap::Shade(QStringLiteral("#E3A857"), 9).alpha(), 204);
    EXPECT_EQ(HourHeatmap::Shade(QStringLiteral("#E3A857"), -1).alpha(), 20);
    const QColor two = HourHeatmap::Shade(QStringLiteral("#E3A857"), 2);
    EXPECT_EQ(two.alpha(), 82);
    EXPECT_EQ(two.rgb(), QColor(0xE3, 0xA8, 0x57).rgb());
    EXPECT_EQ(HourHeatmap::HourLabel(0), QStringLiteral("12 AM"));
    EXPECT_EQ(HourHeatmap::HourLabel(5), QStringLiteral("5 AM"));
    EXPECT_EQ(HourHeatmap::HourLabel(12), QStringLiteral("12 PM"));
    EXPECT_EQ(HourHeatmap::HourLabel(23), QStringLiteral("11 PM"));
}

TEST(HourHeatmapTest, CellsFollowTheWidthAndTheHitTestFindsTheHour)
{
    HourHeatmap map;
    EXPECT_EQ(map.implicitHeight(), 0);
    map.setWidth(620);
    EXPECT_DOUBLE_EQ(map.CellWidth(), 20);
    std::vector<int> hours(24, 0);
    hours[23] = 3600;
    hours[5] = 60;
    map.SetRows({ { QStringLiteral("Mon"), QStringLiteral("Mon 5 Jan"), hours },
        { QStringLiteral("Tue"), QStringLiteral("Average Tuesday"), { 10, 20 } } });
    EXPECT_EQ(map.implicitHeight(), 2 * 25 + 20);
    const double pitch = 24;
    struct Case {
        QPointF point;
        std::optional<ChartTip> tip;
    };
    const auto tip = [](const char* label, const char* from, const char* to, const char* time) {
        return ChartTip { QString::fromUtf8(label) + kDot + QString::fromLatin1(from) + QStringLiteral(" \u2013 ")
                + QString::fromLatin1(to),
            QString::fromLatin1(time), std::nullopt, false };
    };
    const Case cases[] = {
        { { 47, 30 }, std::nullopt },
        { { 60, 19 }, std::nullopt },
        { { 48, 20 }, tip("Mon 5 Jan", "5 AM", "6 AM", "1m") },
        { { 48 + 18 * pitch + 22, 44 }, tip("Mon 5 Jan", "11 PM", "12 AM", "1h 00m") }, // gaps belong to the cell
        { { 48 + 23 * pitch + 1, 46 }, tip("Average Tuesday", "4 AM", "5 AM", "0m") }, // a short list reads 0
        { { 48 + 24 * pitch + 1, 30 }, std::nullopt },
        { { 60, 70 }, std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.TipAt(c.point), c.tip) << c.point.x() << "," << c.point.y();
    }
    map.setWidth(100);
    EXPECT_DOUBLE_EQ(map.CellWidth(), 4);
    map.setHeight(map.implicitHeight());
    EXPECT_FALSE(Paint(map).isNull());
}

TEST(DailyTrendChartTest, BadgesRoundHalvesToEven)
{
    struct Case {
        std::optional<double> change;
        const char* text;
    };
    const Case cases[] = {
        { std::nullopt, "" },
        { 0.004, "" },
        { -0.5, "\u25BC 50%" },
        { 0.025, "\u25B2 2%" },
        { 0.12, "\u25B2 12%" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyTrendChart::BadgeText(c.change), QString::fromUtf8(c.text));
    }
}

TEST(DailyTrendChartTest, TheHitTestFindsTheDayOfTheWeek)
{
    DailyTrendChart chart;
    chart.setWidth(34 + 2 * 140 + 20); // blocks 140 wide, slots of 20
    const auto bar = [](const char* tip, int seconds, bool empty = false) {
        return TrendBar { QStringLiteral("M"), seconds, QString::fromLatin1(tip), false, empty };
    };
    chart.SetBlocks({ { { bar("Mon 5 Jan", 600), bar("Tue 6 Jan", 0), bar("Wed 7 Jan", 0, true) }, 300, 0.1 },
        { { bar("Mon 12 Jan", 3600) }, std::nullopt, std::nullopt } });
    struct Case {
        double x;
        std::optional<ChartTip> tip;
    };
    const auto tip = [](const char* title, const char* time) {
        return ChartTip { QString::fromLatin1(title), QString::fromLatin1(time), std::nullopt, false };
    };
    const Case cases[] = {
        { 33, std::nullopt }, { 34, tip("Mon 5 Jan", "10m") },
        { 34 + 25, tip("Tue 6 Jan", "0m") }, // a recorded day without use has a tip
        { 34 + 45, std::nullopt }, // an empty day has none
        { 34 + 139, std::nullopt }, // past the last bar: the last bar, which is empty
        { 34 + 150, std::nullopt }, // the gap between weeks
        { 34 + 160, tip("Mon 12 Jan", "1h 00m") },
        { 34 + 299, tip("Mon 12 Jan", "1h 00m") }, // the remaining slots fall back to the last bar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart.TipAt({ c.x, 500 }), c.tip) << c.x;
    }
    chart.setShowWeekStats(true);
    chart.setHeight(chart.implicitHeight());
    EXPECT_FALSE(Paint(chart).isNull());
}

UsageBlock Block(const char* name, std::int64_t start, std::int64_t end)
{
    return { UsageItem { UsageKind::App, QString::fromLatin1(name) }, start, end };
}

TEST(UsageTimelineChartTest, TheHourRangeStartsOnALocalWholeHour)
{
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone adelaide("Australia/Adelaide"); // +10:30 in January
    const std::int64_t t = QDateTime(QDate(2026, 1, 5), QTime(9, 40), berlin).toSecsSinceEpoch();
    struct Case {
        QTimeZone zone;
        std::int64_t end;
        int hours;
        int step;
    };
    const Case cases[] = {
        { berlin, t + 40, 3, 1 },
        { berlin, t + 6 * 3600, 7, 2 },
        { berlin, t + 14 * 3600, 15, 3 },
        { adelaide, t + 40, 3, 1 },
    };
    for (const Case& c : cases) {
        const auto span = UsageTimelineChart::HourSpan::Of(
            { { QStringLiteral("A"), QStringLiteral("#7A9CD0"), { Block("A", t, c.end) } } }, c.zone);
        ASSERT_TRUE(span);
        const QDateTime from = QDateTime::fromSecsSinceEpoch(span->From, c.zone);
        EXPECT_EQ(from.time().minute(), 0);
        EXPECT_LE(span->From, t);
        EXPECT_GT(span->From + 3600, t);
        EXPECT_EQ(span->Hours, c.hours);
        EXPECT_EQ(span->LabelStep, c.step);
    }
    EXPECT_FALSE(UsageTimelineChart::HourSpan::Of({ { QStringLiteral("A"), QStringLiteral("#7A9CD0"), {} } }, berlin));
}

TEST(UsageTimelineChartTest, TheTipNamesTheBlockItsTimesAndTheSessionsInARow)
{
    const QTimeZone berlin("Europe/Berlin");
    const std::int64_t t = QDateTime(QDate(2026, 1, 5), QTime(9, 0), berlin).toSecsSinceEpoch();
    // Seven blocks of Firefox four minutes apart, then one much later; Mail in a lane of its own.
    std::vector<UsageBlock> firefox;
    for (int i = 0; i < 7; ++i) {
        firefox.push_back(Block("Firefox", t + i * 600, t + i * 600 + 360));
    }
    firefox.push_back(Block("Firefox", t + 7 * 3600, t + 7 * 3600 + 1200));
    UsageTimelineChart chart;
    chart.SetZone(berlin);
    chart.setWidth(104 + 8 * 100); // 100 units an hour
    const UsageLaneList lanes { { QStringLiteral("Firefox"), QStringLiteral("#7A9CD0"), firefox },
        { QStringLiteral("Mail"), QStringLiteral("#CF8290"), { Block("Mail", t + 1800, t + 1840) } } };
    chart.SetLanes(lanes);
    EXPECT_EQ(chart.implicitHeight(), 2 * 32 + 24 + 4);
    const auto span = UsageTimelineChart::HourSpan::Of(lanes, berlin);
    ASSERT_TRUE(span);
    ASSERT_EQ(span->Hours, 8);
    const auto x = [&](std::int64_t instant) { return span->X(instant, 104, 800); };

    const auto fourth = chart.TipAt({ x(t + 3 * 600 + 100), 24 + 16 });
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->Title, QStringLiteral("Firefox"));
    EXPECT_EQ(fourth->Detail, QStringLiteral("9:30 AM \u2013 9:36 AM") + kDot + QStringLiteral("6m"));
    EXPECT_FALSE(fourth->Live);
    ASSERT_TRUE(fourth->Sessions);
    EXPECT_EQ(fourth->Sessions->Caption, QStringLiteral("7 sessions in a row") + kDot + QStringLiteral("42m"));
    EXPECT_EQ(fourth->Sessions->Earlier, 1);
    EXPECT_EQ(fourth->Sessions->Later, 1);
    ASSERT_EQ(fourth->Sessions->Rows.size(), 5U);
    EXPECT_EQ(fourth->Sessions->Rows[0], (TipSession { QStringLiteral("9:10 AM"), QStringLiteral("6m"), false }));
    EXPECT_EQ(fourth->Sessions->Rows[2], (TipSession { QStringLiteral("9:30 AM"), QStringLiteral("6m"), true }));

    // The lone block has no sessions block; the gap under a lane belongs to it.
    const auto lone = chart.TipAt({ x(t + 7 * 3600 + 60), 24 + 31.5 });
    ASSERT_TRUE(lone);
    EXPECT_FALSE(lone->Sessions);
    // Two units left of a block still hit it; three do not.
    EXPECT_TRUE(chart.TipAt({ x(t + 1800) - 2, 24 + 32 + 16 }));
    EXPECT_FALSE(chart.TipAt({ x(t + 1800) - 3, 24 + 32 + 16 }));
    EXPECT_FALSE(chart.TipAt({ x(t + 1800), 23 }));
    EXPECT_FALSE(chart.TipAt({ x(t + 1800), 24 + 64 }));

    // Live: the block ends 5 seconds before the live time stamp; 6 seconds is over.
    chart.SetLiveTs(t + 7 * 3600 + 1200 + 5);
    const auto live = chart.TipAt({ x(t + 7 * 3600 + 60), 40 });
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->Live);
    EXPECT_EQ(live->Detail, QStringLiteral("4:00 PM \u2013 now") + kDot + QStringLiteral("20m"));
    chart.SetLiveTs(t + 7 * 3600 + 1200 + 6);
    EXPECT_FALSE(chart.TipAt({ x(t + 7 * 3600 + 60), 40 })->Live);

    chart.setHeight(chart.implicitHeight());
    EXPECT_FALSE(Paint(chart).isNull());
    chart.setWidth(60); // narrower than any label's allowed place: still draws
    EXPECT_FALSE(Paint(chart).isNull());
}

TEST(HoverTooltipTest, ReopensOnlyWhenTheContentChanges)
{
    UsageBarChart chart;
    chart.setWidth(232);
    chart.SetBars({ { QStringLiteral("A"), 60, QStringLiteral("#7A9CD0"), QStringLiteral("A") },
        { QStringLiteral("B"), 120, QStringLiteral("#CF8290"), QStringLiteral("B") } });
    HoverTooltip& tip = *chart.tooltip();
    tip.Moved({ 40, 50 });
    EXPECT_TRUE(tip.open());
    EXPECT_EQ(tip.title(), QStringLiteral("A"));
    EXPECT_EQ(tip.Builds(), 1);
    tip.Moved({ 60, 90 }); // same bar: the open card stays where it opened
    EXPECT_EQ(tip.Builds(), 1);
    EXPECT_DOUBLE_EQ(tip.pointerX(), 40);
    tip.Moved({ 140, 90 });
    EXPECT_EQ(tip.Builds(), 2);
    EXPECT_EQ(tip.title(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(tip.pointerX(), 140);
    tip.Moved({ 10, 90 }); // nothing under the pointer
    EXPECT_FALSE(tip.open());
    tip.Moved({ 140, 90 });
    EXPECT_TRUE(tip.open());
    EXPECT_EQ(tip.Builds(), 3);
    tip.Exited();
    EXPECT_FALSE(tip.open());
    tip.Moved({ 140, 90 }); // the same tip as before leaving opens again
    EXPECT_TRUE(tip.open());
    EXPECT_EQ(tip.Builds(), 4);

    EXPECT_EQ(HoverTooltip::MoreLine(3, true), QStringLiteral("+3 earlier"));
    EXPECT_EQ(HoverTooltip::MoreLine(1, false), QStringLiteral("+1 later"));
}

TEST(HoverTooltipTest, SessionBlocksBuiltAnewWithTheSameTextsAreEqual)
{
    const TipSessions a { QStringLiteral("2 sessions in a row"),
        { { QStringLiteral("9:00 AM"), QStringLiteral("5m"), true },
            { QStringLiteral("9:07 AM"), QStringLiteral("2m"), false } },
        0, 0 };
    TipSessions b = a;
    b.Rows = std::vector<TipSession>(a.Rows.begin(), a.Rows.end());
    EXPECT_EQ(
        (ChartTip { QStringLiteral("A"), QString(), a, true }), (ChartTip { QStringLiteral("A"), QString(), b, true }));
    b.Rows[1].Current = true;
    EXPECT_NE(a, b);
}

} // namespace
} // namespace qv
