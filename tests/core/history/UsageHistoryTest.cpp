#include "reporting/UsageHistory.h"

#include "core/history/HistoryFixture.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

const QDate kToday(2024, 6, 12);
const QDate kYesterday = kToday.addDays(-1);

UsageItem App(const char* name)
{
    return UsageItem { .Kind = UsageKind::App, .Name = QString::fromUtf8(name) };
}

class UsageHistoryTest : public HistoryFixture {
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        SetNow(kToday, QTime(12, 0));
    }

    UsageHistory History() { return UsageHistory(Events(), Guards(), Clock()); }

    void SaveRule(const char* app)
    {
        GuardGroup group;
        group.Name = QStringLiteral("rule");
        group.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QString::fromUtf8(app) } };
        Guards().SaveGroup(group);
    }
};

TEST_F(UsageHistoryTest, DaysAfterTodayAreEmpty)
{
    Store({ Ev(LocalTs(kToday.addDays(-2), QTime(9, 0)), 600, "notepad.exe"),
        Ev(LocalTs(kToday, QTime(9, 0)), 300, "notepad.exe") });
    UsageHistory history = History();
    const auto days = history.Days(kToday.addDays(-2), kToday.addDays(4));
    ASSERT_EQ(days.size(), 7U);
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i]->Day(), kToday.addDays(static_cast<int>(i) - 2));
    }
    EXPECT_EQ(days[0]->TotalSec(), 600);
    EXPECT_EQ(days[2]->TotalSec(), 300);
    for (std::size_t i = 3; i < days.size(); ++i) {
        EXPECT_EQ(days[i]->TotalSec(), 0);
        EXPECT_FALSE(days[i]->Span());
        EXPECT_TRUE(days[i]->Slices().empty());
    }
    EXPECT_TRUE(history.Days(kToday, kYesterday).empty());
    EXPECT_TRUE(history.Timeline(kToday.addDays(1), UsageFilter::All).empty());
    EXPECT_EQ(history.TotalSec(kToday.addDays(1)), 0);
}

TEST_F(UsageHistoryTest, AnInvalidDateHasNoDaysAndCountsNothing)
{
    Store({ Ev(LocalTs(kYesterday, QTime(9, 0)), 600, "notepad.exe") });
    UsageHistory history = History();
    EXPECT_TRUE(history.Days(QDate(), kToday).empty());
    EXPECT_TRUE(history.Days(kYesterday, QDate()).empty());
    EXPECT_EQ(history.TotalSec(QDate()), 0);
    EXPECT_EQ(history.TotalSec(kYesterday), 600);
}

TEST_F(UsageHistoryTest, AStretchAcrossFiveOClockCountsOnBothDays)
{
    Store({ Ev(LocalTs(kYesterday, QTime(4, 50)), 1200, "notepad.exe") });
    UsageHistory history = History();
    const auto days = history.Days(kYesterday.addDays(-1), kYesterday);
    EXPECT_EQ(days[0]->TotalSec(), 600);
    EXPECT_EQ(days[1]->TotalSec(), 600);
    EXPECT_EQ(history.TotalSec(kYesterday.addDays(-1)), 600);
    EXPECT_EQ(history.TotalSec(kYesterday), 600);
    EXPECT_EQ(days[1]->Slice(UsageFilter::All).HoursFor(App("Notepad"))[5], 600);
    EXPECT_EQ(days[0]->Slice(UsageFilter::All).HoursFor(App("Notepad"))[4], 600);
}

TEST_F(UsageHistoryTest, FirstDayWaitsForTheFirstEvent)
{
    UsageHistory history = History();
    EXPECT_EQ(history.FirstDay(), std::nullopt);
    Store({ Ev(LocalTs(QDate(2024, 6, 5), QTime(3, 0)), 60, "notepad.exe"),
        Ev(LocalTs(QDate(2024, 6, 7), QTime(9, 0)), 60, "a.exe") });
    EXPECT_EQ(history.FirstDay(), QDate(2024, 6, 4)) << "03:00 belongs to the usage day before";
}

TEST_F(UsageHistoryTest, PastDaysAreKeptUntilTheRulesChange)
{
    const std::int64_t nine = LocalTs(kYesterday, QTime(9, 0));
    Store({ Ev(nine, 600, "Code.exe", "main.cpp") });
    UsageHistory history = History();
    EXPECT_TRUE(history.Days(kYesterday, kYesterday)[0]->Slice(UsageFilter::RuleApps).Seconds().empty());
    EXPECT_EQ(history.SecondsBefore(kYesterday, nine + 60), 60);
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::RuleApps).size(), 0U);

    // A row that appears behind the cache's back is not seen: the finished day is not read again.
    Store({ Ev(nine + 3600, 300, "notepad.exe", "a.txt") });
    EXPECT_EQ(history.TotalSec(kYesterday), 600);
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::All).size(), 1U);
    EXPECT_EQ(history.SecondsBefore(kYesterday, nine + 7200), 600);

    SaveRule("Code.exe");
    const auto day = history.Days(kYesterday, kYesterday)[0];
    EXPECT_EQ(day->Slice(UsageFilter::RuleApps).Seconds(), (UsageSlice::SecondsMap { { App("VS Code"), 600 } }));
    EXPECT_EQ(day->TotalSec(), 900) << "rebuilt after the rules changed";
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::RuleApps),
        (std::vector<UsageBlock> { UsageBlock { App("VS Code"), nine, nine + 600 } }));
    EXPECT_EQ(history.SecondsBefore(kYesterday, nine + 7200), 900);
}

TEST_F(UsageHistoryTest, TheRulesAlsoRenewTodaysRead)
{
    const std::int64_t nine = LocalTs(kToday, QTime(9, 0));
    Store({ Ev(nine, 600, "Code.exe", "main.cpp") });
    UsageHistory history = History();
    EXPECT_TRUE(history.Timeline(kToday, UsageFilter::RuleApps).empty());
    SaveRule("Code.exe");
    EXPECT_EQ(history.Timeline(kToday, UsageFilter::RuleApps).size(), 1U) << "same clock second, new rules";
    EXPECT_EQ(history.Days(kToday, kToday)[0]->Slice(UsageFilter::RuleApps).TotalSec(), 600);
}

TEST_F(UsageHistoryTest, ADayReadAloneGivesTheTimelineAndSecondsOfOneAskedFirst)
{
    SaveRule("notepad.exe");
    const std::int64_t nine = LocalTs(kYesterday, QTime(9, 0));
    Store({ Ev(LocalTs(kYesterday, QTime(4, 50)), 1200, "notepad.exe"),
        Ev(nine, 300, "chrome.exe", "Inbox (3) - mail.example.com - Google Chrome"),
        Ev(nine + 300, 200, "notepad.exe", "plan.txt - Notepad"), Ev(nine + 500, 400, "LockApp.exe"),
        Ev(nine + 900, 120, "notepad.exe", "x", ActivityState::Idle),
        Ev(nine + 1020, 600, "chrome.exe", "Docs - Google Chrome", ActivityState::Passive),
        Ev(LocalTs(kToday, QTime(4, 55)), 900, "code.exe") });
    const std::int64_t moment = nine + 700;

    UsageHistory asked = History();
    const std::vector<UsageBlock> all = asked.Timeline(kYesterday, UsageFilter::All);
    const std::vector<UsageBlock> sites = asked.Timeline(kYesterday, UsageFilter::Websites);
    const int before = asked.SecondsBefore(kYesterday, moment);
    ASSERT_EQ(all.size(), 5U);
    ASSERT_EQ(sites.size(), 2U);

    // Read alone, the day keeps its read for the timeline, which is made when first asked for.
    UsageHistory read = History();
    EXPECT_EQ(read.Days(kYesterday, kYesterday).front()->TotalSec(), asked.TotalSec(kYesterday));
    EXPECT_EQ(read.SecondsBefore(kYesterday, moment), before);
    EXPECT_EQ(read.Timeline(kYesterday, UsageFilter::All), all);
    EXPECT_EQ(read.Timeline(kYesterday, UsageFilter::Websites), sites);

    // Another day read alone takes its place; the first is read again.
    UsageHistory moved = History();
    moved.Days(kYesterday, kYesterday);
    moved.Days(kYesterday.addDays(-1), kYesterday.addDays(-1));
    EXPECT_EQ(moved.Timeline(kYesterday, UsageFilter::All), all);
    EXPECT_EQ(moved.SecondsBefore(kYesterday, moment), before);
}

TEST_F(UsageHistoryTest, ADayHoldingTheGrowingStretchIsBuiltAgainUntilItCloses)
{
    ActivityEvent growing = Ev(LocalTs(kYesterday.addDays(1), QTime(4, 50)), 1800, "notepad.exe");
    Events().Open(growing);
    SetNow(kToday, QTime(5, 20));
    UsageHistory history = History();
    EXPECT_EQ(history.TotalSec(kYesterday), 600);

    const std::int64_t nine = LocalTs(kYesterday, QTime(9, 0));
    Store({ Ev(nine, 60, "a.exe") });
    EXPECT_EQ(history.TotalSec(kYesterday), 660) << "not kept while the stretch grows";
    EXPECT_EQ(history.SecondsBefore(kYesterday, nine + 3600), 60);
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::All).size(), 2U);

    Events().Close(growing.Id, 1800);
    EXPECT_EQ(history.TotalSec(kYesterday), 660);
    EXPECT_EQ(history.SecondsBefore(kYesterday, nine + 3600), 60);
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::All).size(), 2U);
    Store({ Ev(nine + 600, 60, "b.exe") });
    EXPECT_EQ(history.TotalSec(kYesterday), 660) << "kept once the stretch closed";
    EXPECT_EQ(history.SecondsBefore(kYesterday, nine + 3600), 60);
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::All).size(), 2U);
}

TEST_F(UsageHistoryTest, AStretchWhoseFinalLengthIsUnsavedCountsWithThatLength)
{
    // Begun on the day before, it reaches yesterday only by its final length.
    ActivityEvent closed = Ev(LocalTs(kYesterday, QTime(4, 50)), 0, "notepad.exe");
    Events().Open(closed); // on disk with length 0
    SqliteConnection(DbPath(), std::chrono::milliseconds(1000))
        .Exec(QStringLiteral("CREATE TRIGGER fail_update BEFORE UPDATE ON activity_event "
                             "BEGIN SELECT RAISE(ABORT, 'disk is failing'); END;"));
    Events().Close(closed.Id, 1200); // the length waits in memory
    UsageHistory history = History();
    EXPECT_EQ(history.TotalSec(kYesterday), 600);
    EXPECT_EQ(history.SecondsBefore(kYesterday, closed.StartTs + 900), 300);
    EXPECT_EQ(history.Timeline(kYesterday, UsageFilter::All).size(), 1U);
}

TEST_F(UsageHistoryTest, AGrowingStretchStoredJustShortOfFiveIsNotFinalEither)
{
    // The tracker lengthens the stretch a tick after the clock passed 05:00.
    ActivityEvent growing = Ev(LocalTs(kToday, QTime(4, 50)), 599, "notepad.exe");
    Events().Open(growing);
    SetNow(kToday, QTime(5, 0, 1));
    UsageHistory history = History();
    EXPECT_EQ(history.TotalSec(kYesterday), 599);
    Events().Extend(growing.Id, 601);
    EXPECT_EQ(history.TotalSec(kYesterday), 600);
    EXPECT_EQ(history.TotalSec(kToday), 1);
}

TEST_F(UsageHistoryTest, SecondsBeforeAMoment)
{
    const std::int64_t pastNine = LocalTs(kYesterday, QTime(9, 0));
    const std::int64_t todayNine = LocalTs(kToday, QTime(9, 0));
    Store(
        { Ev(pastNine, 600, "notepad.exe"), Ev(pastNine + 3600, 600, "Code.exe"), Ev(todayNine, 600, "notepad.exe") });
    ActivityEvent growing = Ev(todayNine + 3600, 100, "Code.exe");
    Events().Open(growing);
    SetNow(todayNine + 3720); // 20 s past the growing stretch's stored end
    UsageHistory history = History();
    const DayWindow past = DayWindow::For(kYesterday, Clock());

    struct Case {
        const char* name;
        QDate day;
        std::int64_t moment;
        int expected;
    };
    const Case cases[] = {
        { "PastBeforeTheDay", kYesterday, past.StartTs - 1000, 0 },
        { "PastAfterTheDay", kYesterday, past.EndTs + 99'999, 1200 },
        { "PastInsideAPiece", kYesterday, pastNine + 100, 100 },
        { "PastBetweenPieces", kYesterday, pastNine + 2000, 600 },
        { "TodayInsideAPiece", kToday, todayNine + 250, 250 },
        { "TodayGrowingNotCarriedOn", kToday, todayNine + 99'999, 700 },
        { "TomorrowIsEmpty", kToday.addDays(1), todayNine + 99'999, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(history.SecondsBefore(c.day, c.moment), c.expected) << c.name;
    }
    EXPECT_EQ(history.SecondsUntil(kYesterday, QTime(9, 5)), 300);
    EXPECT_EQ(history.SecondsUntil(kYesterday, QTime(4, 0)), 1200);
    EXPECT_EQ(history.TotalSec(kToday), 720) << "today's total carries the growing stretch on";
    EXPECT_EQ(history.Days(kToday, kToday)[0]->TotalSec(), 720);
}

TEST_F(UsageHistoryTest, TodaysReadIsReusedWithinOneClockSecond)
{
    const std::int64_t nine = LocalTs(kToday, QTime(9, 0));
    Store({ Ev(nine, 600, "notepad.exe") });
    Clock().setUtcNow(QDateTime::fromMSecsSinceEpoch(LocalTs(kToday, QTime(12, 0)) * 1000 + 100, QTimeZone::utc()));
    UsageHistory history = History();
    EXPECT_EQ(history.Timeline(kToday, UsageFilter::All).size(), 1U);
    EXPECT_EQ(history.TodayReadAt(), LocalTs(kToday, QTime(12, 0)));

    Store({ Ev(nine + 3600, 60, "Code.exe") });
    Clock().advance(std::chrono::milliseconds(800));
    EXPECT_EQ(history.Timeline(kToday, UsageFilter::All).size(), 1U) << "same clock second";
    EXPECT_EQ(history.Days(kToday, kToday)[0]->TotalSec(), 600);
    EXPECT_EQ(history.TotalSec(kToday), 660) << "today's total is read on every ask";

    Clock().advance(std::chrono::milliseconds(200));
    EXPECT_EQ(history.Timeline(kToday, UsageFilter::All).size(), 2U);
    EXPECT_EQ(history.Days(kToday, kToday)[0]->TotalSec(), 660);
    EXPECT_EQ(history.TodayReadAt(), LocalTs(kToday, QTime(12, 0, 1)));
}

// The clock set back behind use already stored: that use still counts in full, for a history made
// before the change and for one made after it.
TEST_F(UsageHistoryTest, TodaysTotalDoesNotShrinkWhenTheClockIsSetBack)
{
    Store({ Ev(LocalTs(kToday, QTime(8, 50)), 3000, "notepad.exe"), Ev(LocalTs(kToday, QTime(11, 0)), 600, "a.exe") });
    UsageHistory before = History();
    EXPECT_EQ(before.TotalSec(kToday), 3600);

    SetNow(kToday, QTime(9, 0));
    EXPECT_EQ(before.TotalSec(kToday), 3600);
    EXPECT_EQ(History().TotalSec(kToday), 3600);

    // Stored use past the day's end still belongs to the next day.
    Store({ Ev(LocalTs(kToday.addDays(1), QTime(4, 50)), 1200, "notepad.exe") });
    EXPECT_EQ(History().TotalSec(kToday), 4200);
}

TEST_F(UsageHistoryTest, YesterdayIsBuiltAnewAfterTheDayChanges)
{
    const std::int64_t nine = LocalTs(kToday, QTime(9, 0));
    Store({ Ev(nine, 600, "notepad.exe") });
    UsageHistory history = History();
    EXPECT_EQ(history.Days(kToday, kToday)[0]->TotalSec(), 600);
    SetNow(kToday.addDays(1), QTime(6, 0));
    Store({ Ev(nine + 3600, 60, "Code.exe") });
    const auto days = history.Days(kToday, kToday.addDays(1));
    EXPECT_EQ(days[0]->TotalSec(), 660);
    EXPECT_EQ(days[1]->TotalSec(), 0);
}

} // namespace
} // namespace qv::testing
