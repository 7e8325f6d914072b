#include "core/reporting/ReportsFixture.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/PeriodRange.h"
#include "reporting/UsageHistory.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

inline void PrintTo(const PeriodRange& range, std::ostream* os)
{
    *os << range.toString().toStdString();
}

struct RangeCase {
    const char* name;
    PeriodRange actual;
    PeriodRange expected;
};

TEST(PeriodRangeTest, WeeksRunMondayToSundayAndMonthsFollowTheCalendar)
{
    using P = UsagePeriod;
    const QDate today(2024, 6, 12);
    const RangeCase cases[] = {
        { "week of a Wednesday", PeriodRange::WeekOf(QDate(2024, 6, 12)),
            { P::Week, QDate(2024, 6, 10), QDate(2024, 6, 16) } },
        { "week of a Monday", PeriodRange::WeekOf(QDate(2024, 6, 10)),
            { P::Week, QDate(2024, 6, 10), QDate(2024, 6, 16) } },
        { "week of a Sunday", PeriodRange::WeekOf(QDate(2024, 6, 16)),
            { P::Week, QDate(2024, 6, 10), QDate(2024, 6, 16) } },
        { "week across the year", PeriodRange::WeekOf(QDate(2025, 1, 1)),
            { P::Week, QDate(2024, 12, 30), QDate(2025, 1, 5) } },
        { "leap February", PeriodRange::MonthOf(QDate(2024, 2, 29)),
            { P::Month, QDate(2024, 2, 1), QDate(2024, 2, 29) } },
        { "previous week", PeriodRange::WeekOf(QDate(2024, 3, 27)).Previous(),
            { P::Week, QDate(2024, 3, 18), QDate(2024, 3, 24) } },
        { "previous month of March", PeriodRange::MonthOf(QDate(2024, 3, 31)).Previous(),
            { P::Month, QDate(2024, 2, 1), QDate(2024, 2, 29) } },
        { "previous month of January", PeriodRange::MonthOf(QDate(2024, 1, 15)).Previous(),
            { P::Month, QDate(2023, 12, 1), QDate(2023, 12, 31) } },
        { "all time", PeriodRange::Containing(P::AllTime, QDate(2020, 1, 1), QDate(2024, 3, 20), today),
            { P::AllTime, QDate(2024, 3, 20), today } },
        { "all time is its own previous",
            PeriodRange::Containing(P::AllTime, today, QDate(2024, 3, 20), today).Previous(),
            { P::AllTime, QDate(2024, 3, 20), today } },
        { "week containing", PeriodRange::Containing(P::Week, QDate(2024, 10, 27), QDate(2024, 1, 1), today),
            { P::Week, QDate(2024, 10, 21), QDate(2024, 10, 27) } },
        { "month containing", PeriodRange::Containing(P::Month, QDate(2024, 10, 27), QDate(2024, 1, 1), today),
            { P::Month, QDate(2024, 10, 1), QDate(2024, 10, 31) } },
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }
    const PeriodRange week = PeriodRange::WeekOf(today);
    EXPECT_TRUE(week.Contains(week.Start));
    EXPECT_TRUE(week.Contains(week.End));
    EXPECT_FALSE(week.Contains(week.End.addDays(1)));
    EXPECT_FALSE(week.Contains(week.Start.addDays(-1)));
}

class PeriodReportTest : public HistoryFixture {
protected:
    PeriodUsageReport Report(UsagePeriod period, std::optional<QDate> anchor = std::nullopt,
        UsageFilter filter = UsageFilter::Apps, std::optional<UsageItem> pick = std::nullopt)
    {
        UsageHistory history(Events(), Guards(), Clock());
        return ComputerUsageQuery(history).Period(period, anchor, filter, pick);
    }
    TrendReport Trend()
    {
        UsageHistory history(Events(), Guards(), Clock());
        return ComputerUsageQuery(history).Trend();
    }

    // Use of the app on the day from 09:00 (local), in one stretch.
    static ActivityEvent Use(QDate day, int seconds, const char* app = "notepad.exe", QTime at = QTime(9, 0))
    {
        return Ev(LocalTs(day, at), seconds, app);
    }
};

TEST_F(PeriodReportTest, AWeekAskedOnAWednesdayAveragesMondayAndTuesday)
{
    const QDate wednesday(2024, 6, 12);
    SetNow(wednesday, QTime(12, 0));
    Store({ Use(QDate(2024, 6, 5), 100), Use(QDate(2024, 6, 10), 1000), Use(QDate(2024, 6, 11), 2001),
        Use(QDate(2024, 6, 11), 300, "word.exe", QTime(11, 0)), Use(wednesday, 7000) });
    const PeriodUsageReport report = Report(UsagePeriod::Week);
    EXPECT_EQ(report.Range, (PeriodRange { UsagePeriod::Week, QDate(2024, 6, 10), QDate(2024, 6, 16) }));
    ASSERT_EQ(report.Columns.size(), 7U);
    for (std::size_t i = 0; i < 7; ++i) {
        const PeriodColumn& column = report.Columns[i];
        EXPECT_EQ(column.Start, report.Range.Start.addDays(static_cast<int>(i)));
        EXPECT_EQ(column.End, column.Start);
        EXPECT_EQ(column.IsFuture, i >= 3) << i;
        ASSERT_EQ(column.Segments.size(), 2U);
        if (column.IsFuture) {
            EXPECT_EQ(column.TotalSec(), 0);
        }
    }
    EXPECT_EQ(report.Columns[1].Segments, (std::vector { Is(App("Notepad"), 2001), Is(App("Word"), 300) }));
    EXPECT_EQ(report.Columns[2].TotalSec(), 7000);
    // (1000 + 2301) / 2, remainder dropped; today is left out.
    EXPECT_EQ(report.DailyAverageSec, 1650);
    EXPECT_EQ(report.PreviousAverageSec, 20); // 100 seconds over the five passed days of the week before
    EXPECT_EQ(report.PassedDays(), 3);
    EXPECT_TRUE(report.IsCurrent());
    EXPECT_TRUE(report.CanGoBack());
    EXPECT_FALSE(report.CanGoForward());
    EXPECT_EQ(report.Summary.TotalSec, 10301);
    ASSERT_EQ(report.Heat.size(), 7U);
    EXPECT_EQ(report.Heat[0].Weekday, Qt::Monday);
    EXPECT_EQ(report.Heat[0].Date, QDate(2024, 6, 10));
    EXPECT_EQ(report.Heat[0].Hours[9], 1000);
    EXPECT_EQ(report.Heat[1].Hours[11], 300);
    EXPECT_EQ(report.Heat[6].Weekday, Qt::Sunday);
    EXPECT_EQ(report.Heat[6].Hours, UsageSlice::HourCounters {});
}

TEST_F(PeriodReportTest, OnAMondayTheWeekAveragesTodayAndHasNoPreviousAverage)
{
    const QDate monday(2024, 6, 10);
    SetNow(monday, QTime(12, 0));
    Store({ Use(QDate(2024, 6, 5), 100), Use(monday, 1234) });
    const PeriodUsageReport report = Report(UsagePeriod::Week);
    EXPECT_EQ(report.DailyAverageSec, 1234);
    EXPECT_FALSE(report.PreviousAverageSec);
}

TEST_F(PeriodReportTest, AMonthBeforeTheFirstRecordedDayIsEmpty)
{
    SetNow(QDate(2024, 6, 12), QTime(12, 0));
    Store({ Use(QDate(2024, 5, 20), 100) });
    const PeriodUsageReport report = Report(UsagePeriod::Month, QDate(2024, 4, 3));
    EXPECT_EQ(report.Range, (PeriodRange { UsagePeriod::Month, QDate(2024, 4, 1), QDate(2024, 4, 30) }));
    EXPECT_EQ(report.PassedDays(), 0);
    EXPECT_EQ(report.DailyAverageSec, 0);
    EXPECT_FALSE(report.PreviousAverageSec);
    EXPECT_FALSE(report.CanGoBack());
    EXPECT_TRUE(report.CanGoForward());
    EXPECT_EQ(report.Columns.size(), 30U);
    ASSERT_EQ(report.Heat.size(), 7U);
    for (const HeatDay& row : report.Heat) {
        EXPECT_FALSE(row.Date);
        EXPECT_EQ(row.Hours, UsageSlice::HourCounters {});
    }
}

TEST_F(PeriodReportTest, AllTimeHasAColumnPerMonthAveragedOverItsRecordedDays)
{
    const QDate today(2024, 5, 15);
    SetNow(today, QTime(12, 0));
    // 20 to 31 March: 12 days, 1,200 seconds on one of them; April 3,000 on one day of 30; May 1 to 15.
    Store({ Use(QDate(2024, 3, 20), 100), Use(QDate(2024, 3, 31), 1100), Use(QDate(2024, 4, 10), 3000),
        Use(QDate(2024, 5, 15), 1500) });
    const PeriodUsageReport report = Report(UsagePeriod::AllTime, QDate(2023, 1, 1));
    EXPECT_EQ(report.Range, (PeriodRange { UsagePeriod::AllTime, QDate(2024, 3, 20), today }));
    ASSERT_EQ(report.Columns.size(), 3U);
    EXPECT_EQ(report.Columns[0].Start, QDate(2024, 3, 1));
    EXPECT_EQ(report.Columns[0].End, QDate(2024, 3, 31));
    EXPECT_EQ(report.Columns[0].TotalSec(), 100);
    EXPECT_EQ(report.Columns[1].TotalSec(), 100);
    EXPECT_EQ(report.Columns[2].End, QDate(2024, 5, 31));
    EXPECT_EQ(report.Columns[2].TotalSec(), 100); // 1,500 over 15 days, today included
    EXPECT_FALSE(report.Columns[2].IsFuture);
    EXPECT_FALSE(report.CanGoBack());
    EXPECT_FALSE(report.CanGoForward());
    EXPECT_FALSE(report.PreviousAverageSec);
    // The heat map averages each weekday over its recorded days: 31 March was a Sunday, one of 8.
    EXPECT_EQ(report.Heat[6].Hours[9], 1100 / 8);
}

TEST_F(PeriodReportTest, APickOutsideTheLegendIsDroppedAndAPickGivesOneSegment)
{
    const QDate today(2024, 6, 12);
    SetNow(today, QTime(12, 0));
    std::vector<ActivityEvent> events;
    for (int i = 0; i < 17; ++i) {
        events.push_back(Use(today.addDays(-1), 1000 - i * 10,
            QStringLiteral("app%1.exe").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(),
            QTime(6, 0).addSecs(i * 1000)));
    }
    Store(events);
    const PeriodUsageReport outside = Report(UsagePeriod::Week, std::nullopt, UsageFilter::Apps, App("App16"));
    EXPECT_EQ(outside.Legend.Named.size(), 15U);
    EXPECT_EQ(outside.Legend.OtherCount, 2);
    EXPECT_FALSE(outside.Pick);
    EXPECT_EQ(outside.Columns[1].Segments.size(), 15U);
    EXPECT_EQ(outside.Columns[1].OtherSec, 850 + 840);

    const PeriodUsageReport picked = Report(UsagePeriod::Week, std::nullopt, UsageFilter::Apps, App("App03"));
    EXPECT_EQ(picked.Pick, App("App03"));
    for (const PeriodColumn& column : picked.Columns) {
        ASSERT_EQ(column.Segments.size(), 1U);
        EXPECT_EQ(column.Segments[0].Item, App("App03"));
        EXPECT_EQ(column.OtherSec, 0);
    }
    EXPECT_EQ(picked.Columns[1].Segments[0].Seconds, 970);
    EXPECT_EQ(picked.Columns[0].Segments[0].Seconds, 0);
    // 06:50:00 to 07:06:10.
    EXPECT_EQ(picked.Heat[1].Hours[6], 600);
    EXPECT_EQ(picked.Heat[1].Hours[7], 370);
}

// Weeks with a clock change: the columns show each day's use, and the heat map's hours follow the clock:
// the skipped spring hour gets nothing, both passes of the repeated autumn hour land in one counter.
TEST_F(PeriodReportTest, WeeksWithAClockChangeSpreadUseOverTheLocalHours)
{
    struct Case {
        const char* name;
        QDate day; // the usage day whose night has the change
        int total; // 00:00 to 04:00 local, in seconds
        int hour2;
    };
    const Case cases[] = {
        { "spring", QDate(2024, 3, 30), 3 * 3600, 0 },
        { "autumn", QDate(2024, 10, 26), 5 * 3600, 7200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteConnection(DbPath(), std::chrono::milliseconds(1000)).Exec(QStringLiteral("DELETE FROM activity_event;"));
        SetNow(c.day.addDays(2), QTime(12, 0));
        const std::int64_t from = LocalTs(c.day.addDays(1), QTime(0, 0));
        const std::int64_t to = LocalTs(c.day.addDays(1), QTime(4, 0));
        Store({ Ev(from, static_cast<int>(to - from), "notepad.exe") });
        const PeriodUsageReport report = Report(UsagePeriod::Week, c.day);
        const int index = c.day.dayOfWeek() - 1;
        EXPECT_EQ(report.Columns[static_cast<std::size_t>(index)].TotalSec(), c.total);
        const UsageSlice::HourCounters& hours = report.Heat[static_cast<std::size_t>(index)].Hours;
        EXPECT_EQ(hours[0], 3600);
        EXPECT_EQ(hours[1], 3600);
        EXPECT_EQ(hours[2], c.hour2);
        EXPECT_EQ(hours[3], 3600);
        EXPECT_EQ(hours[4], 0);
    }
}

TEST_F(PeriodReportTest, ATrendOnTheFirstRecordedDayHasOnlyEmptyTodayAndFutureDays)
{
    const QDate wednesday(2024, 6, 12);
    SetNow(wednesday, QTime(12, 0));
    Store({ Use(wednesday, 600) });
    const TrendReport trend = Trend();
    EXPECT_EQ(trend.DaysRecorded(), 1);
    ASSERT_EQ(trend.Weeks.size(), 4U);
    EXPECT_EQ(trend.Weeks[0].Start, QDate(2024, 5, 20));
    EXPECT_EQ(trend.Weeks[3].Start, QDate(2024, 6, 10));
    for (std::size_t week = 0; week < 4; ++week) {
        EXPECT_FALSE(trend.Weeks[week].Change);
        ASSERT_EQ(trend.Weeks[week].Days.size(), 7U);
        for (std::size_t day = 0; day < 7; ++day) {
            const TrendDay& d = trend.Weeks[week].Days[day];
            EXPECT_EQ(d.Date, trend.Weeks[week].Start.addDays(static_cast<int>(day)));
            const TrendDayKind expected = week < 3 || day < 2 ? TrendDayKind::Empty
                : day == 2                                    ? TrendDayKind::Today
                                                              : TrendDayKind::Future;
            EXPECT_EQ(d.Kind, expected) << week << "/" << day;
            EXPECT_EQ(d.Seconds, d.Kind == TrendDayKind::Today ? 600 : 0);
        }
    }
    EXPECT_EQ(trend.Weeks[3].AverageSec, 600);
    EXPECT_FALSE(trend.Weeks[2].AverageSec);
}

TEST_F(PeriodReportTest, TheTrendChangesOnlyForACompletedWeekAfterAWeekWithUse)
{
    const QDate tuesday(2024, 6, 11);
    SetNow(tuesday, QTime(12, 0));
    // Weeks from 20 May, 27 May, 3 June and this one from 10 June.
    Store({ Use(QDate(2024, 5, 20), 1000), // oldest week: no week before it in the trend
        Use(QDate(2024, 5, 27), 2880), Use(QDate(2024, 5, 28), 2880), Use(QDate(2024, 5, 29), 2880),
        Use(QDate(2024, 5, 30), 2880), Use(QDate(2024, 5, 31), 2880), Use(QDate(2024, 6, 1), 2880),
        Use(QDate(2024, 6, 2), 2880), //
        Use(QDate(2024, 6, 3), 3600 * 7), // 3,600 a day over the week
        Use(QDate(2024, 6, 10), 1800), Use(tuesday, 99) });
    const TrendReport trend = Trend();
    EXPECT_EQ(trend.Weeks[0].AverageSec, 1000 / 7);
    EXPECT_FALSE(trend.Weeks[0].Change);
    EXPECT_EQ(trend.Weeks[1].AverageSec, 2880);
    ASSERT_TRUE(trend.Weeks[1].Change);
    EXPECT_DOUBLE_EQ(*trend.Weeks[1].Change, (2880.0 - 142) / 142);
    EXPECT_EQ(trend.Weeks[2].AverageSec, 3600);
    ASSERT_TRUE(trend.Weeks[2].Change);
    EXPECT_DOUBLE_EQ(*trend.Weeks[2].Change, 0.25);
    // This week: Monday passed, so it counts as completed; today is left out of the average.
    EXPECT_EQ(trend.Weeks[3].AverageSec, 1800);
    ASSERT_TRUE(trend.Weeks[3].Change);
    EXPECT_DOUBLE_EQ(*trend.Weeks[3].Change, -0.5);
    EXPECT_EQ(trend.Weeks[3].Days[1].Kind, TrendDayKind::Today);
    EXPECT_EQ(trend.Weeks[3].Days[1].Seconds, 99);
}

TEST_F(PeriodReportTest, TheTrendOnAMondayHasNoChangeForThisWeek)
{
    const QDate monday(2024, 6, 10);
    SetNow(monday, QTime(12, 0));
    Store({ Use(QDate(2024, 6, 3), 700), Use(monday, 1400) });
    const TrendReport trend = Trend();
    EXPECT_EQ(trend.Weeks[3].AverageSec, 1400);
    EXPECT_FALSE(trend.Weeks[3].Change);
    EXPECT_EQ(trend.Weeks[2].AverageSec, 100);
}

TEST_F(PeriodReportTest, WithNothingRecordedEveryReportIsEmpty)
{
    SetNow(QDate(2024, 6, 12), QTime(12, 0));
    const TrendReport trend = Trend();
    EXPECT_EQ(trend.DaysRecorded(), 0);
    EXPECT_EQ(trend.Weeks[3].Days[1].Kind, TrendDayKind::Empty);
    EXPECT_EQ(trend.Weeks[3].Days[2].Kind, TrendDayKind::Empty);
    EXPECT_EQ(trend.Weeks[3].Days[3].Kind, TrendDayKind::Future);
    const PeriodUsageReport all = Report(UsagePeriod::AllTime);
    EXPECT_EQ(all.Range, (PeriodRange { UsagePeriod::AllTime, QDate(2024, 6, 12), QDate(2024, 6, 12) }));
    EXPECT_TRUE(all.Columns.empty());
    EXPECT_EQ(all.PassedDays(), 0);
    EXPECT_TRUE(all.Legend.IsEmpty());
}

} // namespace
} // namespace qv::testing
