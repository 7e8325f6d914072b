#include "core/reporting/ReportsFixture.h"
#include "reporting/UsageRanking.h"
#include "reporting/UsageSummary.h"
#include "reporting/UsageTotals.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qv::testing {
namespace {

using namespace std::chrono_literals;

UsageTotals::SecondsMap Seconds(std::initializer_list<std::pair<UsageItem, int>> entries)
{
    UsageTotals::SecondsMap map;
    for (const auto& [item, seconds] : entries) {
        map[item] += seconds;
    }
    return map;
}

// Items "a00", "a01", ... with the given seconds.
UsageTotals::SecondsMap Numbered(std::initializer_list<int> seconds)
{
    UsageTotals::SecondsMap map;
    int i = 0;
    for (const int value : seconds) {
        map[App(QStringLiteral("a%1").arg(i++, 2, 10, QLatin1Char('0')))] = value;
    }
    return map;
}

TEST(UsageRankingTest, SortsBySecondsThenByNameInOrdinalOrderAndLeavesOutEmptyItems)
{
    const auto sorted = UsageRanking::Sorted(Seconds({ { App("chrome"), 60 }, { App("Zoom"), 60 }, { App("idle"), 0 },
        { App("Word"), 90 }, { Site("zz.example"), 60 }, { App("gone"), -5 } }));
    const std::vector<ItemSeconds> expected { Is(App("Word"), 90), Is(App("Zoom"), 60), Is(App("chrome"), 60),
        Is(Site("zz.example"), 60) };
    EXPECT_EQ(sorted, expected);
}

TEST(UsageRankingTest, OrdinalOrderComparesUtf16CodeUnits)
{
    // U+FF21 (fullwidth A) sorts after a surrogate pair (U+1F600) by code units, though not by code points.
    const QString fullwidth = QString(QChar(0xFF21));
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const auto sorted = UsageRanking::Sorted(Seconds({ { App(fullwidth), 5 }, { App(emoji), 5 } }));
    ASSERT_EQ(sorted.size(), 2U);
    EXPECT_EQ(sorted[0].Item.Name, emoji);
    EXPECT_TRUE(UsageRanking::OrdinalLess(QStringLiteral("Zoom"), QStringLiteral("chrome")));
    EXPECT_TRUE(UsageRanking::OrdinalLess(QStringLiteral("ab"), QStringLiteral("abc")));
    EXPECT_FALSE(UsageRanking::OrdinalLess(QStringLiteral("abc"), QStringLiteral("abc")));
}

TEST(UsageRankingTest, SplitNamesTheFirstItemsAndSumsTheRest)
{
    const auto sorted = UsageRanking::Sorted(Numbered({ 50, 40, 30, 20 }));
    const RankedUsage two = UsageRanking::Split(sorted, 2);
    EXPECT_EQ(two.Named.size(), 2U);
    EXPECT_EQ(two.OtherSec, 50);
    EXPECT_EQ(two.OtherCount, 2);
    EXPECT_TRUE(two.HasOther());
    const RankedUsage all = UsageRanking::Split(sorted, 15);
    EXPECT_EQ(all.Named.size(), 4U);
    EXPECT_FALSE(all.HasOther());
    EXPECT_TRUE(UsageRanking::Split({}, 15).IsEmpty());
}

struct DayCutCase {
    const char* name;
    std::initializer_list<int> seconds;
    int named;
    int otherSec;
    int otherCount;
};

TEST(UsageRankingTest, TheDayRankingCutsAfterFiveItemsOnceNinetyPercentAreNamed)
{
    const DayCutCase cases[] = {
        // 95 % in the first five: the other six are gathered.
        { "five hold 95 %", { 190, 190, 190, 190, 190, 10, 10, 10, 10, 5, 5 }, 5, 50, 6 },
        // Six items in all: the single one left over is named rather than gathered.
        { "one left over is named", { 190, 190, 190, 190, 190, 50 }, 6, 0, 0 },
        { "two left over are gathered", { 190, 190, 190, 190, 190, 25, 25 }, 5, 50, 2 },
        { "twelve equal items", { 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10 }, 10, 20, 2 },
        // Ten named already: a single left-over item is gathered after all.
        { "eleven equal items", { 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10 }, 10, 10, 1 },
        // Five items hold less than 90 %: more are named until they do.
        { "named until 90 %", { 100, 100, 100, 100, 100, 100, 60, 20, 10, 10 }, 7, 40, 3 },
        { "fewer than five", { 30, 20, 0 }, 2, 0, 0 },
        { "nothing", {}, 0, 0, 0 },
    };
    for (const DayCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RankedUsage ranked = UsageRanking::ForDay(Numbered(c.seconds));
        EXPECT_EQ(static_cast<int>(ranked.Named.size()), c.named);
        EXPECT_EQ(ranked.OtherSec, c.otherSec);
        EXPECT_EQ(ranked.OtherCount, c.otherCount);
    }
}

TEST(UsageRankingTest, MissingArgumentsAreNamed)
{
    try {
        UsageRanking::Sorted(static_cast<const UsageTotals::SecondsMap*>(nullptr));
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "missing argument: seconds");
    }
    try {
        UsageTotals::Sum(static_cast<const UsageTotals::DayList*>(nullptr), UsageFilter::All);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "missing argument: days");
    }
    try {
        UsageSummary::Of(static_cast<const UsageTotals::DayList*>(nullptr), QDate(2024, 6, 12));
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "missing argument: days");
    }
}

TEST(UsageTotalsTest, AddsEachItemOverTheDaysOfTheView)
{
    const QDate day(2024, 6, 10);
    const UsageTotals::DayList days {
        MadeDay(day, { { UsageFilter::Apps, { { App("Chrome"), 100 }, { App("Word"), 50 } } } }),
        MadeDay(day.addDays(1), { { UsageFilter::Apps, { { App("Chrome"), 20 } } } }),
        MadeDay(day.addDays(2), { { UsageFilter::Websites, { { Site("a.example"), 70 } } } }), // no Apps view
        nullptr, MadeDay(day.addDays(3), {}), // a future day
    };
    const UsageTotals::SecondsMap totals = UsageTotals::Sum(days, UsageFilter::Apps);
    EXPECT_EQ(totals, Seconds({ { App("Chrome"), 120 }, { App("Word"), 50 } }));
    EXPECT_TRUE(UsageTotals::Sum(UsageTotals::DayList {}, UsageFilter::Apps).empty());
}

TEST(UsageSummaryTest, TopItemsLeaveOutOtherPagesAndEmptyItemsAndBreakTiesByName)
{
    EXPECT_EQ(UsageSummary::Top(Seconds({ { OtherPages("Chrome"), 900 }, { Site("b.example"), 60 },
                  { Site("a.example"), 60 }, { Site("z.example"), 0 } })),
        Is(Site("a.example"), 60));
    EXPECT_EQ(UsageSummary::Top(Seconds({ { App("chrome"), 60 }, { App("Zoom"), 60 } })), Is(App("Zoom"), 60));
    EXPECT_FALSE(UsageSummary::Top(Seconds({ { OtherPages("Chrome"), 900 }, { Site("z.example"), 0 } })));
}

TEST(UsageSummaryTest, SumsTheDaysAndNamesTheTopAppAndSite)
{
    const QDate today(2024, 6, 12);
    const UsageTotals::DayList days {
        MadeDay(today.addDays(-1),
            { { UsageFilter::All, { { Site("a.example"), 300 }, { App("Word"), 100 } } },
                { UsageFilter::Apps, { { App("Chrome"), 300 }, { App("Word"), 100 } } },
                { UsageFilter::Websites, { { Site("a.example"), 300 } } } },
            UseSpan { .First = 7h, .Last = 22h }, 3, 200),
        MadeDay(today,
            { { UsageFilter::All, { { OtherPages("Chrome"), 500 } } },
                { UsageFilter::Apps, { { App("Chrome"), 500 } } },
                { UsageFilter::Websites, { { OtherPages("Chrome"), 500 } } } },
            UseSpan { .First = 8h, .Last = 12h }, 2, 250),
    };
    const UsageSummary summary = UsageSummary::Of(days, today);
    EXPECT_EQ(summary.TotalSec, 900);
    EXPECT_EQ(summary.TopApp, Is(App("Chrome"), 800));
    EXPECT_EQ(summary.TopWebsite, Is(Site("a.example"), 300));
    EXPECT_EQ(summary.SessionCount, 5);
    EXPECT_EQ(summary.LongestSessionSec, 250);
    // Today's last use (noon, still going) is left out while an earlier day has one.
    EXPECT_EQ(summary.Span, (UseSpan { .First = 7h + 30min, .Last = 22h }));

    // A day whose only site time is a browser's other pages has no top web site.
    EXPECT_FALSE(UsageSummary::Of({ days[1] }, today).TopWebsite);
    // Today alone: its own last use.
    EXPECT_EQ(UsageSummary::Of({ days[1] }, today).Span, (UseSpan { .First = 8h, .Last = 12h }));
    EXPECT_EQ(UsageSummary::Of(UsageTotals::DayList {}, today), UsageSummary {});
}

struct AverageCase {
    std::vector<TimeSpan> spans;
    TimeSpan mean;
};

TEST(UsageSummaryTest, AveragesRoundHalfSecondsToEven)
{
    const AverageCase cases[] = {
        { { 7h, 7h + 1s }, 7h },
        { { 7h + 1s, 7h + 2s }, 7h + 2s },
        { { 7h + 1s, 7h + 2s, 7h + 2s }, 7h + 2s }, // 7:00:01.67
        { { 25h + 30min, 23h + 30min }, 24h + 30min }, // past midnight counts on
        { {}, 0s },
    };
    for (const AverageCase& c : cases) {
        EXPECT_EQ(UsageSummary::Average(c.spans), c.mean) << c.spans.size();
    }
}

} // namespace
} // namespace qv::testing
