#include "common/TimeProviderExtensions.h"
#include "core/reporting/ReportsFixture.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/UsageHistory.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

using namespace std::chrono_literals;

class DayReportTest : public HistoryFixture {
protected:
    DayUsageReport DayReport(std::optional<QDate> day, UsageFilter filter = UsageFilter::All)
    {
        UsageHistory history(Events(), Guards(), Clock());
        return ComputerUsageQuery(history).Day(day, filter);
    }

    void ClearEvents() const
    {
        SqliteConnection(DbPath(), std::chrono::milliseconds(1000)).Exec(QStringLiteral("DELETE FROM activity_event;"));
    }
};

TEST_F(DayReportTest, ADayAfterTodayIsToday)
{
    const QDate today(2024, 6, 12);
    SetNow(today, QTime(12, 0));
    Store({ Ev(LocalTs(today.addDays(-1), QTime(9, 0)), 600, "notepad.exe"),
        Ev(LocalTs(today, QTime(9, 0)), 300, "notepad.exe") });
    const DayUsageReport report = DayReport(today.addDays(1));
    EXPECT_EQ(report.Day, today);
    EXPECT_TRUE(report.IsToday());
    EXPECT_FALSE(report.CanGoForward());
    EXPECT_TRUE(report.CanGoBack());
    EXPECT_EQ(report.Summary.TotalSec, 300);
    EXPECT_EQ(report.Bars.Named, (std::vector { Is(App("Notepad"), 300) }));
    EXPECT_EQ(report.LiveTs, LocalTs(today, QTime(12, 0)));
    EXPECT_EQ(report.Zone, Berlin());

    const DayUsageReport past = DayReport(today.addDays(-1));
    EXPECT_FALSE(past.IsToday());
    EXPECT_TRUE(past.CanGoForward());
    EXPECT_FALSE(past.CanGoBack()); // the first recorded day
    EXPECT_FALSE(past.PreviousSec);
    EXPECT_FALSE(past.LiveTs);
    EXPECT_EQ(past.Summary.TotalSec, 600);
}

TEST_F(DayReportTest, WithNothingRecordedThereIsNoFirstDay)
{
    SetNow(QDate(2024, 6, 12), QTime(12, 0));
    const DayUsageReport report = DayReport(std::nullopt);
    EXPECT_FALSE(report.FirstDay);
    EXPECT_FALSE(report.CanGoBack());
    EXPECT_FALSE(report.PreviousSec);
    EXPECT_TRUE(report.Bars.IsEmpty());
    EXPECT_TRUE(report.Timeline.empty());
    EXPECT_EQ(report.Summary, UsageSummary {});
}

// The day before: the whole day for a past day, up to the same clock time for today. Yesterday is
// used without a break from 05:00 to 05:00, so the figure is the length of its window up to that time.
struct PreviousCase {
    const char* name;
    QDate now;
    QTime nowTime;
    std::optional<QDate> asked;
    int expected;
};

TEST_F(DayReportTest, PreviousSecondsCountTheDayBeforeAcrossClockChangesAndFiveOClock)
{
    const PreviousCase cases[] = {
        { "today at 14:10", QDate(2024, 6, 12), QTime(14, 10), std::nullopt, 9 * 3600 + 600 },
        { "a past day", QDate(2024, 6, 12), QTime(14, 10), QDate(2024, 6, 11), 24 * 3600 },
        // 04:30 still belongs to the usage day that began yesterday at 05:00.
        { "today at 04:30", QDate(2024, 6, 13), QTime(4, 30), std::nullopt, 23 * 3600 + 1800 },
        // The spring night (02:00 -> 03:00) falls into the day before 31 March, which is 23 hours long.
        { "after the spring night", QDate(2024, 4, 1), QTime(4, 30), std::nullopt, 22 * 3600 + 1800 },
        { "the spring day whole", QDate(2024, 4, 2), QTime(12, 0), QDate(2024, 3, 31), 23 * 3600 },
        { "the spring day at 14:10", QDate(2024, 3, 31), QTime(14, 10), std::nullopt, 9 * 3600 + 600 },
        // The autumn night (03:00 -> 02:00) makes the day of 26 October 25 hours long.
        { "after the autumn night", QDate(2024, 10, 28), QTime(4, 30), std::nullopt, 24 * 3600 + 1800 },
        { "the autumn day whole", QDate(2024, 10, 29), QTime(12, 0), QDate(2024, 10, 27), 25 * 3600 },
    };
    for (const PreviousCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEvents();
        SetNow(c.now, c.nowTime);
        UsageHistory history(Events(), Guards(), Clock());
        const QDate today = TimeProviderExtensions::Today(Clock());
        const QDate day = c.asked.value_or(today);
        const std::int64_t from = LocalTs(day.addDays(-1), QTime(5, 0));
        const std::int64_t to = LocalTs(day, QTime(5, 0));
        // Earlier use, so that the day before is not the first recorded day.
        Store({ Ev(from - 86400, 60, "notepad.exe"),
            Ev(from - 3600, static_cast<int>(to - from + 7200), "notepad.exe") });
        ComputerUsageQuery query(history);
        EXPECT_EQ(query.Day(c.asked, UsageFilter::All).PreviousSec, c.expected);
        if (!c.asked) {
            EXPECT_EQ(query.SameTimeYesterdaySec(), c.expected);
        }
    }
}

TEST_F(DayReportTest, AStretchAcrossFiveOClockShowsOnBothDays)
{
    const QDate today(2024, 6, 12);
    SetNow(today, QTime(12, 0));
    const QDate day = today.addDays(-2);
    Store({ Ev(LocalTs(day, QTime(4, 50)), 1200, "notepad.exe") });
    for (const QDate asked : { day.addDays(-1), day }) {
        const DayUsageReport report = DayReport(asked);
        EXPECT_EQ(report.Bars.Named, (std::vector { Is(App("Notepad"), 600) })) << asked.toString().toStdString();
        ASSERT_EQ(report.Timeline.size(), 1U);
        ASSERT_EQ(report.Timeline[0].Blocks.size(), 1U);
        EXPECT_EQ(report.Timeline[0].Blocks[0].Seconds(), 600);
    }
    EXPECT_EQ(DayReport(day).PreviousSec, 600);
}

TEST_F(DayReportTest, TwelveEqualItemsGiveTenNamedRowsAndOneRowForTheRest)
{
    const QDate today(2024, 6, 12);
    SetNow(today, QTime(12, 0));
    std::vector<ActivityEvent> events;
    const std::int64_t nine = LocalTs(today, QTime(9, 0));
    for (int i = 0; i < 12; ++i) {
        events.push_back(
            Ev(nine + i * 600, 300, QStringLiteral("app%1.exe").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData()));
    }
    // A second block of the last item, so that the rest row keeps timeline order across items.
    events.push_back(Ev(nine + 12 * 600, 120, "app10.exe"));
    Store(events);
    const DayUsageReport report = DayReport(std::nullopt);
    EXPECT_EQ(report.Bars.Named.size(), 10U);
    EXPECT_EQ(report.Bars.OtherCount, 2);
    ASSERT_EQ(report.Timeline.size(), 11U);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(report.Timeline[i].Item, report.Bars.Named[i].Item);
    }
    // app10 has 420 seconds and ranks first; the rest are app09 and app11... by name after the tie.
    EXPECT_EQ(report.Timeline[0].Item, App("App10"));
    EXPECT_EQ(report.Timeline[0].Blocks.size(), 2U);
    const TimelineRow& rest = report.Timeline.back();
    EXPECT_FALSE(rest.Item);
    ASSERT_EQ(rest.Blocks.size(), 2U);
    EXPECT_EQ(rest.Blocks[0].Item, App("App09"));
    EXPECT_EQ(rest.Blocks[1].Item, App("App11"));
    EXPECT_LT(rest.Blocks[0].StartTs, rest.Blocks[1].StartTs);
}

TEST_F(DayReportTest, TheWebsitesViewHasNoBarOrRowForAnAppThatIsNoBrowser)
{
    const QDate today(2024, 6, 12);
    SetNow(today, QTime(12, 0));
    const std::int64_t nine = LocalTs(today, QTime(9, 0));
    Store({ Ev(nine, 600, "notepad.exe", "notes.txt - Notepad"),
        Ev(nine + 600, 300, "chrome.exe", "Inbox - mail.example.com - Google Chrome") });
    const DayUsageReport report = DayReport(std::nullopt, UsageFilter::Websites);
    ASSERT_EQ(report.Bars.Named.size(), 1U);
    EXPECT_EQ(report.Bars.Named[0].Item.Kind, UsageKind::Website);
    ASSERT_EQ(report.Timeline.size(), 1U);
    EXPECT_EQ(report.Timeline[0].Item, report.Bars.Named[0].Item);
    // The summary does not depend on the view.
    EXPECT_EQ(report.Summary.TotalSec, 900);
    EXPECT_EQ(report.Summary.TopApp, Is(App("Notepad"), 600));
}

TEST(TimelineRowsTest, RowsFollowTheRankingAndTheRestKeepsTimelineOrder)
{
    const auto block = [](const char* app, std::int64_t start) {
        return UsageBlock { .Item = App(app), .StartTs = start, .EndTs = start + 60 };
    };
    const std::vector<UsageBlock> blocks { block("C", 0), block("A", 100), block("X", 200), block("B", 300),
        block("A", 400), block("Y", 500) };
    RankedUsage ranked;
    ranked.Named = { Is(App("A"), 120), Is(App("B"), 60), Is(App("Unused"), 60) };
    const std::vector<TimelineRow> rows = ComputerUsageQuery::TimelineRows(blocks, ranked);
    const std::vector<TimelineRow> expected {
        { App("A"), { block("A", 100), block("A", 400) } },
        { App("B"), { block("B", 300) } },
        { App("Unused"), {} },
        { std::nullopt, { block("C", 0), block("X", 200), block("Y", 500) } },
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(ComputerUsageQuery::TimelineRows({ block("A", 0) }, ranked).size(), 3U);
}

} // namespace
} // namespace qv::testing
