#include "reporting/UsageDayBuilder.h"

#include "core/history/HistoryFixture.h"
#include "usage/UsageRules.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

using Hours = UsageSlice::HourCounters;
using std::chrono::hours;
using std::chrono::minutes;

UsageItem App(const char* name)
{
    return UsageItem { .Kind = UsageKind::App, .Name = QString::fromUtf8(name) };
}

UsageItem Site(const char* name)
{
    return UsageItem { .Kind = UsageKind::Website, .Name = QString::fromUtf8(name) };
}

DayWindow WindowOf(QDate day)
{
    const ManualClock clock(QDateTime(day.addDays(2), QTime(12, 0), Berlin()), Berlin());
    return DayWindow::For(day, clock);
}

Hours HoursWith(std::initializer_list<std::pair<int, int>> counters)
{
    Hours hours {};
    for (const auto& [hour, seconds] : counters) {
        hours[static_cast<std::size_t>(hour)] = seconds;
    }
    return hours;
}

TEST(UsageDayBuilderTest, SpreadsStretchesOverLocalClockHours)
{
    struct Case {
        const char* name;
        QDate day;
        std::int64_t start;
        std::int64_t end;
        Hours expected;
    };
    const QDate june(2024, 6, 12);
    const QDate forward(2024, 3, 31); // 02:00 -> 03:00
    const QDate back(2024, 10, 27); // 03:00 -> 02:00
    const Case cases[] = {
        { "AcrossThreeHours", june, LocalTs(june, QTime(9, 40)), LocalTs(june, QTime(11, 5)),
            HoursWith({ { 9, 1200 }, { 10, 3600 }, { 11, 300 } }) },
        { "WithinOneHour", june, LocalTs(june, QTime(9, 10, 5)), LocalTs(june, QTime(9, 10, 35)),
            HoursWith({ { 9, 30 } }) },
        { "AcrossMidnight", june, LocalTs(june, QTime(23, 59)), LocalTs(june.addDays(1), QTime(0, 1)),
            HoursWith({ { 23, 60 }, { 0, 60 } }) },
        { "SkippedHourGetsNothing", forward.addDays(-1), LocalTs(forward, QTime(1, 30)), LocalTs(forward, QTime(3, 30)),
            HoursWith({ { 1, 1800 }, { 3, 1800 } }) },
        { "RepeatedHourLandsInOneCounter", back.addDays(-1), LocalTs(back, QTime(1, 30)) - 3600,
            LocalTs(back, QTime(3, 30)), HoursWith({ { 0, 1800 }, { 1, 3600 }, { 2, 7200 }, { 3, 1800 } }) },
    };
    for (const Case& c : cases) {
        const UsageStretch stretch { .StartTs = c.start, .EndTs = c.end };
        EXPECT_EQ(UsageDayBuilder::SpreadOverHours(stretch, Berlin()), c.expected) << c.name;

        const std::vector<ActivityEvent> events { Ev(c.start, static_cast<int>(c.end - c.start), "notepad.exe") };
        const UsageDay day = UsageDayBuilder::Build(WindowOf(c.day), events, *UsageRules::Empty());
        EXPECT_EQ(day.Slice(UsageFilter::All).HoursFor(App("Notepad")), c.expected) << c.name << " (built day)";
        EXPECT_EQ(day.TotalSec(), c.end - c.start) << c.name;
    }
}

TEST(UsageDayBuilderTest, SpanIsMeasuredFromTheDatesMidnight)
{
    const QDate day(2024, 6, 12);
    const std::vector<ActivityEvent> events { Ev(LocalTs(day, QTime(5, 10)), 600, "notepad.exe"),
        Ev(LocalTs(day.addDays(1), QTime(1, 0)), 1800, "Code.exe"), Ev(LocalTs(day, QTime(4, 0)), 7200, "Idle", "") };
    const UsageDay built = UsageDayBuilder::Build(WindowOf(day), events, *UsageRules::Empty());
    ASSERT_TRUE(built.Span());
    EXPECT_EQ(built.Span()->First, TimeSpan(hours(5) + minutes(10)));
    EXPECT_EQ(built.Span()->Last, TimeSpan(hours(25) + minutes(30)));
    EXPECT_EQ(built.Span()->Length(), TimeSpan(hours(20) + minutes(20)));

    // On the night the clocks go back, local times still read as wall-clock times.
    const QDate back(2024, 10, 26);
    const UsageDay late = UsageDayBuilder::Build(
        WindowOf(back), { Ev(LocalTs(back.addDays(1), QTime(3, 0)) - 600, 600, "notepad.exe") }, *UsageRules::Empty());
    ASSERT_TRUE(late.Span());
    EXPECT_EQ(late.Span()->First, TimeSpan(hours(26) + minutes(50)));
    EXPECT_EQ(late.Span()->Last, TimeSpan(hours(27)));
}

TEST(UsageDayBuilderTest, FillsEveryViewUnderTheRules)
{
    const QDate day(2024, 6, 12);
    GuardGroup group;
    group.Id = 1;
    group.Members = { GuardMember { .Id = 1, .MatchType = MatchType::Website, .Pattern = QStringLiteral("YouTube") },
        GuardMember { .Id = 2, .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("Code.exe") } };
    const UsageRules rules { .Sites = std::make_shared<const QStringList>(),
        .Matcher = std::make_shared<const GroupMatcher>(QList<GuardGroup> { group }) };
    const std::int64_t nine = LocalTs(day, QTime(9, 0));
    const std::vector<ActivityEvent> events { Ev(nine, 600, "chrome.exe", "Cute cats - YouTube - Google Chrome"),
        Ev(nine + 600, 300, "chrome.exe", "New Tab - Google Chrome"), Ev(nine + 900, 1200, "Code.exe", "main.cpp"),
        Ev(nine + 2100, 100, "notepad.exe", "a.txt"),
        Ev(nine + 2200, 5000, "notepad.exe", "a.txt", ActivityState::Idle),
        Ev(nine + 8000, 30, "notepad.exe", "b.txt") };
    const UsageDay built = UsageDayBuilder::Build(WindowOf(day), events, rules);

    const auto seconds = [&](UsageFilter filter) { return built.Slice(filter).Seconds(); };
    using Map = UsageSlice::SecondsMap;
    EXPECT_EQ(seconds(UsageFilter::All),
        (Map { { Site("youtube.com"), 600 },
            { UsageItem { UsageKind::OtherPages, QStringLiteral("Chrome (other pages)") }, 300 },
            { App("VS Code"), 1200 }, { App("Notepad"), 130 } }));
    EXPECT_EQ(seconds(UsageFilter::Websites),
        (Map { { Site("youtube.com"), 600 },
            { UsageItem { UsageKind::OtherPages, QStringLiteral("Chrome (other pages)") }, 300 } }));
    EXPECT_EQ(seconds(UsageFilter::Apps),
        (Map { { App("Chrome"), 900 }, { App("VS Code"), 1200 }, { App("Notepad"), 130 } }));
    EXPECT_EQ(seconds(UsageFilter::RuleApps), (Map { { Site("youtube.com"), 600 }, { App("VS Code"), 1200 } }));
    EXPECT_EQ(built.TotalSec(), 2230);
    EXPECT_EQ(built.Slice(UsageFilter::RuleApps).TotalSec(), 1800);
    EXPECT_EQ(built.SessionCount(), 1) << "the idle break closes the first; the 30 s one is dropped";
    EXPECT_EQ(built.LongestSessionSec(), 2200);
    EXPECT_EQ(built.Slice(UsageFilter::All).HoursFor(std::nullopt), HoursWith({ { 9, 2200 }, { 11, 30 } }));
    EXPECT_EQ(built.Slice(UsageFilter::All).HoursFor(App("Nothing")), Hours {});
}

TEST(UsageDayBuilderTest, ADayWithoutUseHasEmptySlicesAndNoSpan)
{
    const UsageDay built = UsageDayBuilder::Build(WindowOf(QDate(2024, 6, 12)), {}, *UsageRules::Empty());
    EXPECT_EQ(built.TotalSec(), 0);
    EXPECT_FALSE(built.Span());
    EXPECT_EQ(built.SessionCount(), 0);
    EXPECT_EQ(built.Slices().size(), 4U);
    const UsageDay future(QDate(2024, 6, 20), {}, 0, 0, std::nullopt);
    EXPECT_EQ(&future.Slice(UsageFilter::Apps), &UsageSlice::Empty()) << "a missing view is the shared empty slice";
    EXPECT_EQ(future.TotalSec(), 0);
}

} // namespace
} // namespace qv::testing
