#include "guard/MemberUsageCalculator.h"

#include "core/common/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>

namespace qv {
namespace {

TEST(MemberUsageCalculatorTest, ParseTargetSplitsAtTheFirstSeparator)
{
    struct Case {
        const char* target;
        const char* app;
        const char* title;
    };
    const Case cases[] = {
        { "", "", "" },
        { "   ", "", "" },
        { "chrome.exe", "chrome.exe", "" },
        { "  chrome.exe  ", "chrome.exe", "" },
        { "chrome.exe · Cute cats - YouTube", "chrome.exe", "Cute cats - YouTube" },
        { "chrome.exe · A · B", "chrome.exe", "A · B" },
        { " · Only a title ", "", "Only a title" },
        { "chrome.exe ·no space", "chrome.exe ·no space", "" },
    };
    for (const Case& c : cases) {
        const auto [app, title] = MemberUsageCalculator::ParseTarget(QString::fromUtf8(c.target));
        EXPECT_EQ(app, QString::fromUtf8(c.app)) << '"' << c.target << '"';
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << '"' << c.target << '"';
    }
}

TEST(MemberUsageCalculatorTest, CountedSecIsTheOverlapOfAUsedEvent)
{
    const ActivityEvent used { .StartTs = 1000, .DurationSec = 100, .App = QStringLiteral("a.exe") };
    EXPECT_EQ(MemberUsageCalculator::CountedSec(used, 0, 5000), 100);
    EXPECT_EQ(MemberUsageCalculator::CountedSec(used, 1050, 5000), 50);
    EXPECT_EQ(MemberUsageCalculator::CountedSec(used, 0, 1030), 30);
    EXPECT_EQ(MemberUsageCalculator::CountedSec(used, 1100, 5000), 0) << "ends where the range starts";
    EXPECT_EQ(MemberUsageCalculator::CountedSec(used, 2000, 5000), 0);
    EXPECT_EQ(MemberUsageCalculator::CountedSec(used.WithDuration(-5), 0, 5000), 0);
    ActivityEvent passive = used;
    passive.State = ActivityState::Passive;
    EXPECT_EQ(MemberUsageCalculator::CountedSec(passive, 0, 5000), 100);
    ActivityEvent idle = used;
    idle.State = ActivityState::Idle;
    EXPECT_EQ(MemberUsageCalculator::CountedSec(idle, 0, 5000), 0);
}

TEST(MemberUsageCalculatorTest, WindowIsTheUsageDayInTheZone)
{
    const QTimeZone berlin("Europe/Berlin");
    const auto normal = MemberUsageCalculator::Window(QDate(2024, 3, 12), berlin);
    EXPECT_EQ(normal.From, QDateTime(QDate(2024, 3, 12), QTime(4, 0), Qt::UTC).toSecsSinceEpoch());
    EXPECT_EQ(normal.To - normal.From, 24 * 3600);
    EXPECT_EQ(normal.FirstDay, QDate(2024, 3, 12));
    EXPECT_EQ(normal.LastDay, QDate(2024, 3, 12));
    const auto spring = MemberUsageCalculator::Window(QDate(2024, 3, 30), berlin);
    EXPECT_EQ(spring.To - spring.From, 23 * 3600);
}

GuardMember Member(qint64 id, MatchType type, const char* pattern)
{
    return GuardMember { .Id = id, .GroupId = 5, .MatchType = type, .Pattern = QString::fromUtf8(pattern) };
}

OpenRecord Open(std::optional<qint64> group, OpenOutcome outcome, const char* target)
{
    return OpenRecord { .GroupId = group, .Outcome = outcome, .Target = QString::fromUtf8(target) };
}

ActivityEvent Used(std::int64_t start, std::int32_t duration, const char* app, const char* title,
    ActivityState state = ActivityState::Active)
{
    return ActivityEvent { .StartTs = start,
        .DurationSec = duration,
        .App = QString::fromUtf8(app),
        .Title = QString::fromUtf8(title),
        .State = state };
}

TEST(MemberUsageCalculatorTest, ComputeCountsOpensAndSecondsPerMatchingMember)
{
    GuardGroup group;
    group.Id = 5;
    group.Members = { Member(1, MatchType::AppExact, "chrome.exe"), Member(2, MatchType::Website, "YouTube"),
        Member(3, MatchType::TitleContains, "Inbox"), Member(4, MatchType::AppExact, "never.exe") };

    const std::vector<OpenRecord> opens {
        Open(5, OpenOutcome::Opened, "chrome.exe · Cute cats - YouTube - Google Chrome"),
        Open(5, OpenOutcome::Overridden, "chrome.exe · Inbox - Gmail - Google Chrome"),
        Open(std::nullopt, OpenOutcome::Opened, "chrome.exe"),
        Open(5, OpenOutcome::Skipped, "chrome.exe · Cute cats - YouTube - Google Chrome"),
        Open(5, OpenOutcome::QuickDisable, "chrome.exe"),
        Open(5, OpenOutcome::Blocked, "chrome.exe"),
        Open(6, OpenOutcome::Opened, "chrome.exe"),
    };
    const std::int64_t from = 10'000;
    const std::int64_t to = 20'000;
    const std::vector<ActivityEvent> events {
        Used(10'000, 600, "chrome.exe", "Cute cats - YouTube - Google Chrome"),
        Used(9'900, 200, "chrome.exe", "Inbox - Gmail - Google Chrome"), // 100 s inside the window
        Used(12'000, 500, "chrome.exe", "Cute cats - YouTube - Google Chrome", ActivityState::Idle),
        Used(19'950, 300, "Chrome.EXE", "Docs"), // 50 s inside
        Used(25'000, 300, "chrome.exe", "Late"),
        Used(13'000, 100, "notepad.exe", "Inbox notes"),
    };

    const MemberUsageCalculator::Table table = MemberUsageCalculator::Compute(group, opens, events, from, to);
    ASSERT_EQ(table.size(), 4U);
    EXPECT_EQ(table[0].first, group.Members[0]);
    EXPECT_EQ(table[0].second, (MemberUsage { .Opens = 3, .UsedSec = 750 }));
    EXPECT_EQ(table[1].second, (MemberUsage { .Opens = 1, .UsedSec = 600 }));
    EXPECT_EQ(table[2].second, (MemberUsage { .Opens = 1, .UsedSec = 200 }));
    EXPECT_EQ(table[3].second, (MemberUsage {}));
}

TEST(MemberUsageCalculatorTest, ComputeCapsTheSecondsAtTheLargestInt)
{
    GuardGroup group;
    group.Members = { Member(1, MatchType::AppExact, "a.exe") };
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::vector<ActivityEvent> events { Used(0, max, "a.exe", ""), Used(0, max, "a.exe", "") };
    const auto table = MemberUsageCalculator::Compute(group, {}, events, 0, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(table[0].second.UsedSec, max);
}

} // namespace
} // namespace qv
