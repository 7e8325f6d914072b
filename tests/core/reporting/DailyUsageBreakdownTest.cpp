#include "reporting/DailyUsageBreakdown.h"

#include "core/reporting/ReportsFixture.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

AppUsageRow AppRow(const char* app)
{
    return AppUsageRow { .App = QString::fromUtf8(app), .Site = std::nullopt };
}
AppUsageRow SiteRow(const char* browser, const char* site)
{
    return AppUsageRow { .App = QString::fromUtf8(browser), .Site = QString::fromUtf8(site) };
}

class DailyUsageBreakdownTest : public HistoryFixture {
protected:
    DailyUsage ForDay(QDate day, int limit)
    {
        return DailyUsageBreakdown(Events(), Guards(), Clock()).ForDay(day, limit);
    }
};

const QDate kToday(2024, 6, 12);

TEST_F(DailyUsageBreakdownTest, KeysAppsIgnoringCaseAndSitesByBrowser)
{
    SetNow(kToday, QTime(12, 0));
    const QDate day = kToday.addDays(-1);
    const std::int64_t nine = LocalTs(day, QTime(9, 0));
    Store({
        Ev(nine, 100, "Chrome.exe", "Pull requests - github.com - Google Chrome"),
        Ev(nine + 100, 250, "chrome.exe", "Issues - github.com - Google Chrome"),
        Ev(nine + 400, 200, "msedge.exe", "github.com"),
        Ev(nine + 700, 120, "msedge.exe", ""), // a browser without a site: the app only
        Ev(nine + 900, 300, "notepad.exe", "notes.txt - Notepad"),
        Ev(nine + 1200, 900, "notepad.exe", "notes.txt - Notepad", ActivityState::Idle),
        Ev(nine + 2100, 900, "LockApp.exe", "Lock screen"),
        Ev(nine + 3000, 900, "explorer.exe", "Program Manager"),
        Ev(nine + 3900, 500, "word.exe", "Report", ActivityState::Passive),
    });
    const DailyUsage usage = ForDay(day, 0);
    EXPECT_EQ(usage.Apps,
        (std::vector { AppRow("word.exe"), AppRow("Chrome.exe"), AppRow("msedge.exe"), AppRow("notepad.exe") }));
    EXPECT_EQ(usage.Sites, (std::vector { SiteRow("Chrome", "github.com"), SiteRow("Edge", "github.com") }));

    const DailyUsage cut = ForDay(day, 2);
    EXPECT_EQ(cut.Apps, (std::vector { AppRow("word.exe"), AppRow("Chrome.exe") }));
    EXPECT_EQ(cut.Sites.size(), 2U);
    EXPECT_EQ(ForDay(day, -1).Apps.size(), 4U);
}

TEST_F(DailyUsageBreakdownTest, EqualSecondsKeepTheOrderFirstMetAndTheDayIsCutAtFiveOClock)
{
    SetNow(kToday, QTime(12, 0));
    const QDate day = kToday.addDays(-1);
    Store({
        Ev(LocalTs(day, QTime(4, 50)), 1200, "zeta.exe"), // 600 seconds on each day
        Ev(LocalTs(day, QTime(9, 0)), 600, "beta.exe"), Ev(LocalTs(day, QTime(10, 0)), 600, "alpha.exe"),
        Ev(LocalTs(kToday, QTime(4, 0)), 1800, "late.exe"), // after midnight: still the day before
    });
    EXPECT_EQ(ForDay(day, 0).Apps,
        (std::vector { AppRow("late.exe"), AppRow("zeta.exe"), AppRow("beta.exe"), AppRow("alpha.exe") }));
    EXPECT_EQ(ForDay(day.addDays(-1), 0).Apps, (std::vector { AppRow("zeta.exe") }));
}

TEST_F(DailyUsageBreakdownTest, TodayCountsTheGrowingStretchUpToNowAndPastDaysOnlyWhatIsStored)
{
    const std::int64_t nine = LocalTs(kToday, QTime(9, 0));
    Store({ Ev(nine, 100, "notepad.exe") });
    ActivityEvent growing = Ev(nine + 100, 90, "word.exe");
    Events().Open(growing);
    SetNow(nine + 215); // the growing stretch runs on from 09:03:10 to 09:03:35: 115 seconds
    EXPECT_EQ(ForDay(kToday, 0).Apps, (std::vector { AppRow("word.exe"), AppRow("notepad.exe") }));
    SetNow(nine + 150); // before its stored end: word counts 50 seconds, notepad 100
    EXPECT_EQ(ForDay(kToday, 0).Apps, (std::vector { AppRow("notepad.exe"), AppRow("word.exe") }));

    SetNow(kToday.addDays(1), QTime(12, 0)); // now a past day: the stored 90 seconds only
    Store({ Ev(LocalTs(kToday, QTime(10, 0)), 95, "paint.exe") });
    EXPECT_EQ(ForDay(kToday, 0).Apps, (std::vector { AppRow("notepad.exe"), AppRow("paint.exe"), AppRow("word.exe") }));
    EXPECT_TRUE(ForDay(kToday.addDays(1), 0).Apps.empty());
}

} // namespace
} // namespace qv::testing
