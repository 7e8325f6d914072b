#include "viewmodels/rules/RuleText.h"

#include "guard/GroupConfig.h"
#include "guard/GroupStatus.h"
#include "guard/GuardGroup.h"
#include "viewmodels/rules/RuleTodayViewModel.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace qv {
namespace {

GroupConfig Config(bool warn, bool remind, bool restrict, int restrictMinutes)
{
    GroupConfig config;
    config.WarnEnabled = warn;
    config.SetWarnRepeatMin(15);
    config.SetWarnAfterMin(25);
    config.WarnRemindAgain = remind;
    config.RestrictEnabled = restrict;
    config.RestrictAfterMinutes = restrictMinutes;
    return config;
}

TEST(RuleTextTest, EffectLineNamesWarningAndRestriction)
{
    struct Case {
        GroupConfig config;
        QString expected;
    };
    const Case cases[] = {
        { GroupConfig::WithStarterRule(), QStringLiteral("Warns after 25m, every 15m") },
        { Config(false, true, false, 30), QStringLiteral("No restrictions") },
        { Config(false, true, true, 0), QStringLiteral("Blocked all day") },
        { Config(true, false, true, 90), QStringLiteral("Warns after 25m\nRestrict to 1h 30m/day") },
        { Config(true, true, true, -5), QStringLiteral("Warns after 25m, every 15m\nBlocked all day") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuleText::EffectLine(c.config), c.expected);
    }
}

TEST(RuleTextTest, FirstWarningReadsAsTheRepeatUntilStored)
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.WarnRemindAgain = false;
    config.SetWarnRepeatMin(40);
    EXPECT_EQ(RuleText::EffectLine(config), QStringLiteral("Warns after 40m"));
}

TEST(RuleTextTest, StoredMinutesBeyondTheirRangeReadAsTheLargestAllowed)
{
    // 35,791,395 minutes is the smallest number whose seconds no longer fit an int.
    GroupConfig config = Config(true, true, true, 35'791'395);
    config.SetWarnAfterMin(35'791'395);
    config.SetWarnRepeatMin(35'791'395);
    EXPECT_EQ(
        RuleText::EffectLine(config), QStringLiteral("Warns after 24h 00m, every 12h 00m\nRestrict to 24h 00m/day"));
    EXPECT_EQ(RuleText::RestrictSummary(config), QStringLiteral("Restrict to 24h 00m/day"));
}

TEST(RuleTextTest, PluralAddsAnSExceptForOne)
{
    EXPECT_EQ(RuleText::Plural(1, QStringLiteral("open")), QStringLiteral("1 open"));
    EXPECT_EQ(RuleText::Plural(2, QStringLiteral("open")), QStringLiteral("2 opens"));
    EXPECT_EQ(RuleText::Plural(0, QStringLiteral("open")), QStringLiteral("0 opens"));
}

TEST(RuleTextTest, MembersSummaryShowsThreeNamesAndCountsTheRest)
{
    GuardGroup group;
    EXPECT_EQ(RuleText::MembersSummary(group), QStringLiteral("Nothing added yet"));
    group.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("firefox.exe") },
        GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("<b>news</b>.example") },
        GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("video.example") } };
    const QString three = RuleText::MembersSummary(group);
    EXPECT_FALSE(three.contains(QStringLiteral("+")));
    EXPECT_TRUE(three.endsWith(QStringLiteral(", <b>news</b>.example, video.example"))) << three.toStdString();
    EXPECT_FALSE(three.startsWith(QStringLiteral("firefox.exe"))) << "an app shows by its friendly name";
    group.Members.append(GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("mail.example") });
    EXPECT_EQ(RuleText::MembersSummary(group), three + QStringLiteral(" +1"));
}

GroupStatus Status(const GroupConfig& config, int usedSec, int opens = 0, int skips = 0, bool blocked = false)
{
    auto group = std::make_shared<GuardGroup>();
    group->Config = config;
    return GroupStatus { .Group = group,
        .OpensToday = opens,
        .SkipsToday = skips,
        .OverridesToday = 7,
        .UsedSecToday = usedSec,
        .IsBlocked = blocked };
}

TEST(RuleTodayViewModelTest, FiguresFollowTheTargetAndTheCounts)
{
    const GroupConfig restrict30 = Config(true, true, true, 30);
    const RuleTodayViewModel atTarget = RuleTodayViewModel::From(Status(restrict30, 1800, 1, 0, true));
    EXPECT_EQ(atTarget.Used, QStringLiteral("30m"));
    EXPECT_EQ(atTarget.Target, QStringLiteral("30m"));
    EXPECT_EQ(atTarget.Counts, QStringLiteral("1 open"));
    EXPECT_EQ(atTarget.Resisted, std::nullopt);
    EXPECT_TRUE(atTarget.HasBar);
    EXPECT_DOUBLE_EQ(atTarget.BarMax, 1800);
    EXPECT_TRUE(atTarget.BarOver) << "reaching the target counts as over";
    EXPECT_FALSE(atTarget.IsUnderTarget());
    EXPECT_TRUE(atTarget.IsBlocked);
    EXPECT_EQ(atTarget.EditorTarget(), QStringLiteral("/ 30m"));
    EXPECT_EQ(atTarget.ListReference(), QStringLiteral("of 30m"));

    const RuleTodayViewModel below = RuleTodayViewModel::From(Status(restrict30, 1799, 2, 3));
    EXPECT_FALSE(below.BarOver);
    EXPECT_TRUE(below.IsUnderTarget());
    EXPECT_EQ(below.Counts, QStringLiteral("2 opens  ·  3 resisted"));
    EXPECT_EQ(below.ListReference(), QStringLiteral("of 30m  ·  3 resisted"));

    const RuleTodayViewModel noTarget = RuleTodayViewModel::From(Status(Config(false, true, false, 30), 4000));
    EXPECT_FALSE(noTarget.HasBar);
    EXPECT_FALSE(noTarget.HasTarget());
    EXPECT_FALSE(noTarget.HasCounts()) << "overrides are not shown";
    EXPECT_DOUBLE_EQ(noTarget.BarMax, 1);
    EXPECT_FALSE(noTarget.BarOver);
    EXPECT_EQ(noTarget.EditorTarget(), QString());
    EXPECT_FALSE(noTarget.HasListReference());

    // The warning's minutes are the target while blocking is off.
    EXPECT_EQ(RuleTodayViewModel::From(Status(Config(true, true, false, 30), 60)).Target, QStringLiteral("25m"));
}

TEST(RuleTodayViewModelTest, EqualStatusesGiveEqualRecordsAndAMissingGroupIsRefused)
{
    const GroupConfig config = Config(true, true, true, 30);
    EXPECT_EQ(RuleTodayViewModel::From(Status(config, 600, 1, 1)), RuleTodayViewModel::From(Status(config, 600, 1, 1)));
    EXPECT_NE(RuleTodayViewModel::From(Status(config, 600)), RuleTodayViewModel::From(Status(config, 660)));
    EXPECT_THROW(RuleTodayViewModel::From(GroupStatus {}), std::invalid_argument);
}

} // namespace
} // namespace qv
