#include "services/RecipeService.h"

#include "app/recipes/RecipesFixture.h"
#include "core/common/QtPrinters.h"
#include "services/GuardGroupService.h"
#include "services/SettingsLockScopes.h"
#include "services/SettingsLockService.h"

#include <QFuture>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::RecipesFixture;

class RecipeServiceTest : public RecipesFixture {
protected:
    std::optional<GuardGroup> Named(const QString& name) { return Rule(name); }

    bool EngineJudges(qint64 id)
    {
        const auto rows = Engine().GetStatus();
        return std::any_of(
            rows.cbegin(), rows.cend(), [&](const GroupStatus& r) { return r.Group->Id == id && r.Group->Enabled; });
    }
};

const QStringList kSocial { "facebook.com", "instagram.com", "tiktok.com", "x.com", "reddit.com" };

// A fresh database holds the starter "Social media" rule switched off: applying the recipe replaces it
// and switches it on, so that the sites are really blocked.
TEST_F(RecipeServiceTest, TheSocialMediaRecipeOnAFreshDatabaseBlocksWithTheStarterRule)
{
    const std::optional<GuardGroup> starter = Named(QStringLiteral("social MEDIA"));
    ASSERT_TRUE(starter.has_value());
    ASSERT_FALSE(starter->Enabled);
    EXPECT_FALSE(Recipes().HasEnabledRule(QStringLiteral("Social media"))) << "the switched-off starter rule";

    EXPECT_TRUE(Recipes().SetBlockRule(QStringLiteral("Social media"), kSocial, 30));

    const std::optional<GuardGroup> rule = Named(QStringLiteral("Social media"));
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->Id, starter->Id);
    EXPECT_EQ(rule->Color, starter->Color);
    EXPECT_EQ(rule->SortOrder, starter->SortOrder);
    EXPECT_TRUE(rule->Enabled);
    EXPECT_TRUE(EngineJudges(rule->Id));
    EXPECT_TRUE(Recipes().HasEnabledRule(QStringLiteral("SOCIAL media")));
    EXPECT_FALSE(Recipes().HasEnabledRule(QStringLiteral("Social")));
    EXPECT_TRUE(rule->Config.RestrictEnabled);
    EXPECT_EQ(rule->Config.RestrictAfterMinutes, 30);
    EXPECT_EQ(rule->Config.RestrictSnooze, SnoozeConfig(true, 5, 1));
    EXPECT_FALSE(rule->Config.WarnEnabled);
    QStringList patterns;
    for (const GuardMember& m : rule->Members) {
        EXPECT_EQ(m.MatchType, MatchType::Website);
        patterns << m.Pattern;
    }
    EXPECT_EQ(patterns, kSocial);
    EXPECT_EQ(RulesChanged, 1);
    EXPECT_EQ(SettingsReplaced, 0) << "the rule's save announces itself";
}

TEST_F(RecipeServiceTest, ANewBlockRuleTakesItsEntriesMinutesColourAndPlace)
{
    const QList<GuardGroup> before = Guards().GetGroups();
    int largestSort = 0;
    for (const GuardGroup& g : before) {
        largestSort = std::max(largestSort, g.SortOrder);
    }
    EXPECT_TRUE(Recipes().SetBlockRule(
        QStringLiteral("Apps"), { "GAME.EXE", "  steam.exe ", "  ", "", "news.example", ".exe", "exe" }, 0));
    const std::optional<GuardGroup> rule = Named(QStringLiteral("Apps"));
    ASSERT_TRUE(rule.has_value());
    EXPECT_TRUE(rule->Enabled);
    EXPECT_EQ(rule->Config.RestrictAfterMinutes, 1) << "0 minutes blocks after 1";
    EXPECT_EQ(rule->Color, RuleColors::ForNewRule(before.size()));
    EXPECT_EQ(rule->SortOrder, largestSort + 1);
    std::vector<std::pair<MatchType, QString>> members;
    for (const GuardMember& m : rule->Members) {
        members.emplace_back(m.MatchType, m.Pattern);
    }
    EXPECT_EQ(members,
        (std::vector<std::pair<MatchType, QString>> { { MatchType::AppExact, "GAME.EXE" },
            { MatchType::AppExact, "steam.exe" }, { MatchType::Website, "news.example" },
            { MatchType::AppExact, ".exe" }, { MatchType::Website, "exe" } }));
}

// On Linux an app has no ".exe": the entries that name the Linux programs the program knows are apps.
TEST_F(RecipeServiceTest, OnLinuxTheKnownLinuxProgramsAreAppEntries)
{
    EXPECT_TRUE(Recipes().SetBlockRule(
        QStringLiteral("Apps"), { " steam ", "Discord", "firefox-esr", "game.exe", "reddit", "reddit.com" }, 30));
    const std::optional<GuardGroup> rule = Named(QStringLiteral("Apps"));
    ASSERT_TRUE(rule.has_value());
    std::vector<std::pair<MatchType, QString>> members;
    for (const GuardMember& m : rule->Members) {
        members.emplace_back(m.MatchType, m.Pattern);
    }
    EXPECT_EQ(members,
        (std::vector<std::pair<MatchType, QString>> { { MatchType::AppExact, "steam" },
            { MatchType::AppExact, "Discord" }, { MatchType::AppExact, "firefox-esr" },
            { MatchType::AppExact, "game.exe" }, { MatchType::Website, "reddit" },
            { MatchType::Website, "reddit.com" } }));
}

TEST_F(RecipeServiceTest, ABlockRuleIsReplacedOnlyWhileUnlocked)
{
    SetLocked(true);
    EXPECT_FALSE(Recipes().SetBlockRule(QStringLiteral("Social media"), kSocial, 30));
    EXPECT_FALSE(Named(QStringLiteral("Social media"))->Enabled) << "refused: nothing changed";
    EXPECT_EQ(RulesChanged, 0);

    EXPECT_TRUE(Recipes().SetBlockRule(QStringLiteral("Evenings"), { "video.example" }, 1))
        << "a rule of a new name may be created while locked";
    EXPECT_TRUE(Named(QStringLiteral("Evenings")).has_value());
}

TEST_F(RecipeServiceTest, TheSessionNudgeRecipe)
{
    EXPECT_EQ(Recipes().SessionNudgeMinutes(), std::nullopt);
    Settings().SetIdleThresholdSec(300);
    EXPECT_TRUE(Recipes().SetSessionNudge(20));
    const ContinuousUseConfig stored = Settings().ContinuousUse();
    EXPECT_TRUE(stored.Nudge.Enabled);
    EXPECT_EQ(stored.Nudge.ThresholdMin, 20);
    ContinuousUseConfig fitted = stored;
    fitted.Fit(300);
    EXPECT_EQ(stored, fitted) << "both lanes are fitted to the idle threshold";
    EXPECT_TRUE(ContinuousUse().LimitEnabled()) << "the monitor took it up";
    EXPECT_EQ(Recipes().SessionNudgeMinutes(), 20);
    EXPECT_TRUE(Recipes().IsSessionNudgeSet(20));
    EXPECT_FALSE(Recipes().IsSessionNudgeSet(25));
    EXPECT_EQ(SettingsReplaced, 1);

    EXPECT_TRUE(Recipes().SetSessionNudge(25)) << "unlocked it always succeeds";
    SetLocked(true);
    EXPECT_FALSE(Recipes().SetSessionNudge(40));
    EXPECT_EQ(Settings().ContinuousUse().Nudge.ThresholdMin, 25);
    EXPECT_EQ(SettingsReplaced, 2);
}

TEST_F(RecipeServiceTest, TheSessionNudgeSetWhileLockedIsRecordedWithTheLock)
{
    SetLocked(true);
    EXPECT_TRUE(Recipes().SetSessionNudge(20)) << "the nudge lane was off";
    const ContinuousUseConfig limit = *Lock().LimitFor(SettingsLockScopes::ContinuousUse(), Settings().ContinuousUse());
    EXPECT_FALSE(limit.Nudge.Enabled) << "for two minutes the earlier state binds";
    Clock().advance(std::chrono::seconds(120));
    EXPECT_TRUE(Lock().LimitFor(SettingsLockScopes::ContinuousUse(), Settings().ContinuousUse())->Nudge.Enabled);
}

TEST_F(RecipeServiceTest, TheDailyLimitRecipe)
{
    EXPECT_EQ(Recipes().DailyLimitMinutes(), std::nullopt);
    const struct {
        int limit;
        int warnBefore;
        int warnAt;
    } cases[] = { { 60, 10, 50 }, { 60, 60, 1 }, { 120, 15, 105 } };
    for (const auto& c : cases) {
        EXPECT_TRUE(Recipes().SetDailyLimit(c.limit, c.warnBefore));
        const DailyUsageTargetConfig stored = Settings().DailyUsageTarget();
        EXPECT_TRUE(stored.Enabled);
        EXPECT_TRUE(stored.WarnRestrict.WarnEnabled);
        EXPECT_EQ(stored.WarnRestrict.WarnStyle, WarnStyle::Toast);
        EXPECT_EQ(stored.WarnRestrict.WarnAfterMin(), c.warnAt) << c.limit << " - " << c.warnBefore;
        EXPECT_TRUE(stored.WarnRestrict.RestrictEnabled);
        EXPECT_EQ(stored.WarnRestrict.RestrictAfterMinutes, c.limit);
        EXPECT_TRUE(stored.WarnRestrict.RestrictSnooze.Enabled);
        EXPECT_EQ(Recipes().DailyLimitMinutes(), c.limit);
        EXPECT_TRUE(Recipes().IsDailyLimitSet(c.limit, c.warnBefore));
        EXPECT_FALSE(Recipes().IsDailyLimitSet(c.limit + 1, c.warnBefore));
        EXPECT_TRUE(DailyTarget().Enabled());
    }
    EXPECT_EQ(SettingsReplaced, 3);

    DailyUsageTargetConfig edited = Settings().DailyUsageTarget();
    edited.WarnRestrict.RestrictSnooze.Enabled = false;
    Settings().SetDailyUsageTarget(edited);
    EXPECT_FALSE(Recipes().IsDailyLimitSet(120, 15)) << "the user switched the block's snooze off";

    SetLocked(true);
    EXPECT_FALSE(Recipes().SetDailyLimit(30, 5));
    EXPECT_EQ(Settings().DailyUsageTarget().WarnRestrict.RestrictAfterMinutes, 120);
    EXPECT_EQ(SettingsReplaced, 3);
}

TEST_F(RecipeServiceTest, BedtimeAddsAWarningAndABlockUntilFiveEveryDayAndAppliedTwiceAddsTwoMore)
{
    AlarmConfig own;
    own.Repeat = true;
    Settings().SetAlarms(AlarmList { { own } });
    SetLocked(true); // adding alarms is never refused

    EXPECT_FALSE(Recipes().IsBedtimeSet(QTime(23, 0), QTime(23, 30)));
    Recipes().AddBedtime(QTime(23, 0), QTime(23, 30));
    EXPECT_TRUE(Recipes().IsBedtimeSet(QTime(23, 0), QTime(23, 30)));
    EXPECT_FALSE(Recipes().IsBedtimeSet(QTime(22, 0), QTime(23, 30)));

    const QList<AlarmConfig> alarms = Settings().Alarms().Alarms;
    ASSERT_EQ(alarms.size(), 3);
    EXPECT_EQ(alarms[0].Id, own.Id);
    const AlarmConfig& warn = alarms[1];
    const AlarmConfig& block = alarms[2];
    for (const AlarmConfig* alarm : { &warn, &block }) {
        EXPECT_EQ(alarm->Message, QStringLiteral("Time for bed"));
        EXPECT_TRUE(alarm->Enabled);
        EXPECT_TRUE(alarm->Repeat);
        EXPECT_EQ(alarm->Days.size(), 7);
    }
    EXPECT_EQ(warn.Time, QTime(23, 0));
    EXPECT_TRUE(warn.WarnRestrict.WarnEnabled);
    EXPECT_FALSE(warn.IsRestrict());
    EXPECT_EQ(block.Time, QTime(23, 30));
    EXPECT_TRUE(block.IsRestrict());
    EXPECT_FALSE(block.WarnRestrict.WarnEnabled);
    EXPECT_EQ(block.EndTime, std::optional<QTime>(QTime(5, 0)));
    EXPECT_EQ(block.WarnRestrict.RestrictSnooze, SnoozeConfig(true, 5, 1));
    EXPECT_NE(warn.Id, block.Id);
    EXPECT_EQ(SettingsReplaced, 1);

    // Locked: the new alarms count as having been off, so for two minutes they may still be removed.
    const AlarmConfig baseline = *Lock().LimitFor(SettingsLockScopes::Alarm(block.Id), block);
    EXPECT_FALSE(baseline.Enabled);

    Recipes().AddBedtime(QTime(23, 0), QTime(23, 30));
    EXPECT_EQ(Settings().Alarms().Alarms.size(), 5);
    EXPECT_EQ(SettingsReplaced, 2);
}

TEST_F(RecipeServiceTest, FocusStoresTheBlockThenStartsItOnlyWhenConfirmed)
{
    Windows.BlockAnswer = false;
    EXPECT_FALSE(Await(Recipes().StartFocus(25)));
    EXPECT_EQ(Activations, 0);
    EXPECT_EQ(Settings().ManualBlock().BlockMinutes, 25) << "the change stays";
    EXPECT_TRUE(Settings().ManualBlock().SentenceEnabled);
    EXPECT_EQ(SettingsReplaced, 1);

    Windows.BlockAnswer = true;
    EXPECT_TRUE(Await(Recipes().StartFocus(50)));
    EXPECT_EQ(Activations, 1);
    EXPECT_EQ(Windows.BlockAsked, (std::vector<int> { 25, 50 }));
    EXPECT_EQ(Settings().ManualBlock().BlockMinutes, 50);

    EXPECT_FALSE(Recipes().IsManualBlockShowing());
    BlockShowing = true;
    EXPECT_TRUE(Recipes().IsManualBlockShowing());
}

} // namespace
} // namespace qv
