#include "RecipesFixture.h"
#include "core/common/QtPrinters.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/recipes/BedtimeRecipeViewModel.h"
#include "viewmodels/recipes/BlockAppsRecipeViewModel.h"
#include "viewmodels/recipes/DailyLimitRecipeViewModel.h"
#include "viewmodels/recipes/FocusRecipeViewModel.h"
#include "viewmodels/recipes/SessionNudgeRecipeViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

using testing::RecipesFixture;

constexpr const char* kLocked = "Settings are locked. Unlock them to replace this.";

class RecipesTest : public RecipesFixture {
protected:
    void SetUp() override
    {
        RecipesFixture::SetUp();
        m_listener = std::make_unique<QObject>();
        Messages().Register<NavigateMessage>(
            m_listener.get(), [this](QObject*, const NavigateMessage& m) { Sent << m.toString(); });
        Messages().Register<OpenRuleMessage>(
            m_listener.get(), [this](QObject*, const OpenRuleMessage& m) { Sent << m.toString(); });
    }

    void TearDown() override
    {
        m_listener.reset();
        RecipesFixture::TearDown();
    }

    static void Apply(RecipeViewModel& recipe) { recipe.applyCommand()->execute(); }

    // The card's visible action: the apply button's text, "Customize", or the done text.
    static QString Shown(const RecipeViewModel& recipe)
    {
        EXPECT_FALSE(recipe.showsCustomize() && recipe.showsDoneText());
        if (!recipe.isDone()) {
            EXPECT_FALSE(recipe.showsCustomize() || recipe.showsDoneText());
            return recipe.actionText();
        }
        return recipe.showsCustomize() ? QStringLiteral("Customize") : recipe.doneText();
    }

    QStringList Sent;

private:
    std::unique_ptr<QObject> m_listener;
};

// A fresh database holds the starter rule "Social media" switched off, which blocks nothing: the card
// offers "Add" until the recipe switches a rule of that name on, and offers it again once that rule is
// switched off elsewhere.
TEST_F(RecipesTest, TheSocialMediaCardCountsOnlyASwitchedOnRuleAsApplied)
{
    const std::optional<GuardGroup> starter = Rule(QStringLiteral("Social media"));
    ASSERT_TRUE(starter.has_value());
    ASSERT_FALSE(starter->Enabled);
    BlockAppsRecipeViewModel& social = *Page().socialMedia();
    EXPECT_EQ(Shown(social), QStringLiteral("Add"));
    EXPECT_EQ(social.entries(), QStringList({ "instagram.com", "facebook.com", "tiktok.com", "x.com", "reddit.com" }));
    EXPECT_EQ(social.minutes(), 30);

    Apply(social);
    EXPECT_EQ(Shown(social), QStringLiteral("Customize"));
    EXPECT_FALSE(social.hasStatus());
    const std::optional<GuardGroup> rule = Rule(QStringLiteral("Social media"));
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->Id, starter->Id) << "the starter rule is replaced in place";
    EXPECT_TRUE(rule->Enabled);
    EXPECT_EQ(rule->Config.RestrictAfterMinutes, 30);
    EXPECT_EQ(rule->Members.size(), 5);

    social.openCommand()->execute();
    EXPECT_EQ(Sent, QStringList { OpenRuleMessage { rule->Id }.toString() });

    // Switched off on the rules page: the card follows at the next showing, not before.
    GuardGroup off = rule->Clone();
    off.Enabled = false;
    Groups().Save(off);
    EXPECT_TRUE(social.isDone());
    Page().OnShown();
    EXPECT_EQ(Shown(social), QStringLiteral("Add"));
}

TEST_F(RecipesTest, ARuleOfTheNameInOtherLetterCaseMadeElsewhereCountsAndCustomizeOpensIt)
{
    for (const GuardGroup& group : Groups().GetAll()) {
        Groups().Delete(group.Id);
    }
    BlockAppsRecipeViewModel& social = *Page().socialMedia();
    social.openCommand()->execute();
    EXPECT_EQ(Sent, QStringList { QStringLiteral("NavigateMessage { Page = rules }") }) << "no rule: the list";

    GuardGroup own;
    own.Name = QStringLiteral("SOCIAL MEDIA");
    own.Enabled = true;
    const qint64 id = Groups().Save(own);
    EXPECT_FALSE(social.isDone());
    Page().OnShown();
    EXPECT_EQ(Shown(social), QStringLiteral("Customize"));
    Sent.clear();
    social.openCommand()->execute();
    EXPECT_EQ(Sent, QStringList { OpenRuleMessage { id }.toString() });
}

TEST_F(RecipesTest, TheSitesListIsEditedOnTheCard)
{
    BlockAppsRecipeViewModel& social = *Page().socialMedia();
    QSignalSpy entries(&social, &AppListRecipeViewModel::entriesChanged);
    ICommand& add = *social.addEntryCommand();
    ICommand& apply = *social.applyCommand();

    const struct {
        const char* typed;
        bool canAdd;
        const char* last; // the list's last entry afterwards
    } cases[] = {
        { "   ", false, "reddit.com" }, { "  game.EXE ", true, "game.EXE" }, // appended without the blanks
        { "Reddit.COM", true, "game.EXE" }, // listed already in other letter case: nothing added
    };
    for (const auto& c : cases) {
        social.setNewEntry(QString::fromUtf8(c.typed));
        EXPECT_EQ(add.canExecute(), c.canAdd) << c.typed;
        if (add.canExecute()) { // as the view runs it
            add.execute();
        }
        EXPECT_EQ(social.entries().last(), QString::fromUtf8(c.last)) << c.typed;
        EXPECT_EQ(social.newEntry(), c.canAdd ? QString() : QString::fromUtf8(c.typed)) << c.typed;
    }
    EXPECT_EQ(entries.count(), 1);
    EXPECT_EQ(social.entries().size(), 6);

    social.removeEntryCommand()->execute(QStringLiteral("GAME.exe"));
    EXPECT_EQ(social.entries().size(), 6) << "removal matches the letter case";
    QSignalSpy canApply(&apply, &ICommand::canExecuteChanged);
    for (const QString& entry : social.entries()) {
        social.removeEntryCommand()->execute(entry);
    }
    EXPECT_TRUE(social.entries().isEmpty());
    EXPECT_FALSE(apply.canExecute()) << "nothing to block";
    EXPECT_GE(canApply.count(), 1);
    social.setNewEntry(QStringLiteral("game.exe"));
    add.execute();
    EXPECT_TRUE(apply.canExecute());

    // Saved with the minutes' fraction dropped, the app file name as an exact app match.
    social.setMinutes(7.9);
    Apply(social);
    const std::optional<GuardGroup> rule = Rule(QStringLiteral("Social media"));
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->Config.RestrictAfterMinutes, 7);
    ASSERT_EQ(rule->Members.size(), 1);
    EXPECT_EQ(rule->Members[0].MatchType, MatchType::AppExact);
    EXPECT_EQ(rule->Members[0].Pattern, QStringLiteral("game.exe"));

    // Edits after the rule exists store nothing and keep the card applied.
    social.setMinutes(0);
    social.setNewEntry(QStringLiteral("news.example"));
    add.execute();
    EXPECT_TRUE(social.isDone());
    EXPECT_EQ(Rule(QStringLiteral("Social media"))->Config.RestrictAfterMinutes, 7);
    Apply(social);
    EXPECT_EQ(Rule(QStringLiteral("Social media"))->Config.RestrictAfterMinutes, 1) << "0 minutes blocks after 1";
}

TEST_F(RecipesTest, WhileLockedAnExistingRuleIsNotReplaced)
{
    SetLocked(true);
    BlockAppsRecipeViewModel& social = *Page().socialMedia();
    Apply(social);
    EXPECT_EQ(social.status(), QLatin1String(kLocked));
    EXPECT_TRUE(social.hasStatus());
    EXPECT_FALSE(Rule(QStringLiteral("Social media"))->Enabled) << "nothing saved";
    EXPECT_EQ(Shown(social), QStringLiteral("Add")) << "the switched-off starter rule blocks nothing";

    // A rule of the name that is on: the refusal leaves the card on "Customize".
    SetLocked(false);
    Apply(social);
    SetLocked(true);
    Apply(social);
    EXPECT_EQ(social.status(), QLatin1String(kLocked));
    EXPECT_EQ(Shown(social), QStringLiteral("Customize"));
}

// The apply flow of every recipe, with a recipe whose work and judgement the test sets.
class ScriptedRecipe final : public RecipeViewModel {
public:
    using RecipeViewModel::RecipeViewModel;

    bool IsApplied() override { return Applied; }
    QFuture<void> ApplyAsync() override
    {
        ++Runs;
        if (ThrowAtOnce) {
            Applied = true;
            throw std::runtime_error("disk full");
        }
        Pending = std::make_shared<QPromise<void>>();
        Pending->start();
        return Pending->future();
    }

    bool Applied = false;
    bool ThrowAtOnce = false;
    int Runs = 0;
    std::shared_ptr<QPromise<void>> Pending;
};

TEST_F(RecipesTest, AnApplyThatFailsReportsItAndJudgesTheCardAgain)
{
    ScriptedRecipe recipe(Messages(), QStringLiteral("alarms"));
    EXPECT_EQ(recipe.status(), QString());
    EXPECT_FALSE(recipe.hasStatus());
    EXPECT_EQ(recipe.actionText(), QStringLiteral("Add"));
    EXPECT_EQ(recipe.doneText(), QStringLiteral("✓ Done"));

    // Failing at once, after the work was done: logged, reported, and shown as applied.
    recipe.ThrowAtOnce = true;
    recipe.applyCommand()->execute();
    EXPECT_EQ(recipe.status(), QStringLiteral("Couldn't save: disk full"));
    EXPECT_TRUE(recipe.isDone());
    EXPECT_TRUE(recipe.showsCustomize());

    // Failing later: the command waits for the work and runs once at a time.
    recipe.ThrowAtOnce = false;
    recipe.Applied = false;
    recipe.applyCommand()->execute();
    EXPECT_EQ(recipe.status(), QString()) << "cleared when the apply starts";
    EXPECT_FALSE(recipe.applyCommand()->canExecute());
    recipe.applyCommand()->execute();
    EXPECT_EQ(recipe.Runs, 2);
    recipe.Pending->setException(std::make_exception_ptr(std::runtime_error("locked database")));
    recipe.Pending->finish();
    ASSERT_TRUE(testing::PollEvents([&] { return recipe.applyCommand()->canExecute(); }));
    EXPECT_EQ(recipe.status(), QStringLiteral("Couldn't save: locked database"));
    EXPECT_FALSE(recipe.isDone());

    recipe.openCommand()->execute();
    EXPECT_EQ(Sent, QStringList { QStringLiteral("NavigateMessage { Page = alarms }") });
}

TEST_F(RecipesTest, TheNudgeAsksBeforeReplacingANudgeThatIsOn)
{
    SessionNudgeRecipeViewModel& nudge = *Page().gentleNudge();
    EXPECT_EQ(nudge.everyMinutes(), 30);
    EXPECT_EQ(Shown(nudge), QStringLiteral("Set"));

    // Locked with the nudge off: switching a limit on is allowed, without a question.
    SetLocked(true);
    Apply(nudge);
    EXPECT_TRUE(Windows.Asked.empty());
    EXPECT_EQ(Recipes().SessionNudgeMinutes(), 30);
    EXPECT_EQ(Shown(nudge), QStringLiteral("Customize"));

    // Dialling other minutes judges the card again at once; dialling the stored ones back too.
    QSignalSpy done(&nudge, &RecipeViewModel::isDoneChanged);
    nudge.setEveryMinutes(45.5);
    EXPECT_EQ(Shown(nudge), QStringLiteral("Set"));
    nudge.setEveryMinutes(30.9);
    EXPECT_EQ(Shown(nudge), QStringLiteral("Customize"));
    EXPECT_EQ(done.count(), 2);

    nudge.setEveryMinutes(45);
    Apply(nudge);
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked[0].Title, QStringLiteral("Replace your session nudge?"));
    EXPECT_EQ(Windows.Asked[0].Body, QStringLiteral("Already set to 30 min."));
    EXPECT_EQ(Windows.Asked[0].ConfirmText, QStringLiteral("Replace"));
    EXPECT_FALSE(nudge.applyCommand()->canExecute()) << "one apply at a time";
    EXPECT_TRUE(Page().dailyLimit()->applyCommand()->canExecute()) << "the other cards stay usable";
    Windows.Answer(true);
    ASSERT_TRUE(testing::PollEvents([&] { return nudge.applyCommand()->canExecute(); }));
    EXPECT_EQ(nudge.status(), QLatin1String(kLocked));
    EXPECT_EQ(Recipes().SessionNudgeMinutes(), 30);

    // Unlocked, a no changes nothing and says nothing; a yes replaces.
    SetLocked(false);
    Apply(nudge);
    Windows.Answer(false);
    ASSERT_TRUE(testing::PollEvents([&] { return nudge.applyCommand()->canExecute(); }));
    EXPECT_FALSE(nudge.hasStatus());
    EXPECT_EQ(Recipes().SessionNudgeMinutes(), 30);
    Apply(nudge);
    Windows.Answer(true);
    ASSERT_TRUE(testing::PollEvents([&] { return nudge.applyCommand()->canExecute(); }));
    EXPECT_EQ(Recipes().SessionNudgeMinutes(), 45);
    EXPECT_EQ(Shown(nudge), QStringLiteral("Customize"));
    nudge.openCommand()->execute();
    EXPECT_EQ(Sent, QStringList { QStringLiteral("NavigateMessage { Page = sessionlimit }") });
}

TEST_F(RecipesTest, TheDailyLimitTakesHoursAndWarnsMinutesBefore)
{
    DailyLimitRecipeViewModel& daily = *Page().dailyLimit();
    EXPECT_EQ(daily.limitHours(), 6);
    EXPECT_EQ(daily.warnBeforeMinutes(), 30);
    EXPECT_EQ(daily.limitMinutes(), 360);
    const struct {
        double hours;
        int minutes;
    } limits[] = { { 2.5, 150 }, { 0.5, 30 }, { 1.999, 119 }, { 6, 360 } };
    for (const auto& c : limits) {
        daily.setLimitHours(c.hours);
        EXPECT_EQ(daily.limitMinutes(), c.minutes) << c.hours;
    }

    Apply(daily);
    EXPECT_TRUE(Windows.Asked.empty()) << "the target was off";
    EXPECT_TRUE(Recipes().IsDailyLimitSet(360, 30));
    EXPECT_EQ(Shown(daily), QStringLiteral("Customize"));

    // Half an hour with a warning two hours before: the warning after 1 minute of use.
    daily.setLimitHours(0.5);
    daily.setWarnBeforeMinutes(120);
    EXPECT_EQ(Shown(daily), QStringLiteral("Set"));
    Apply(daily);
    ASSERT_EQ(Windows.Asked.size(), 1);
    EXPECT_EQ(Windows.Asked[0].Title, QStringLiteral("Replace your daily limit?"));
    EXPECT_EQ(Windows.Asked[0].Body, QStringLiteral("Already set to 6h 00m."));
    Windows.Answer(false);
    ASSERT_TRUE(testing::PollEvents([&] { return daily.applyCommand()->canExecute(); }));
    EXPECT_EQ(Settings().DailyUsageTarget().WarnRestrict.RestrictAfterMinutes, 360) << "declined: unchanged";
    EXPECT_FALSE(daily.hasStatus());

    Apply(daily);
    Windows.Answer(true);
    ASSERT_TRUE(testing::PollEvents([&] { return daily.applyCommand()->canExecute(); }));
    const GroupConfig stored = Settings().DailyUsageTarget().WarnRestrict;
    EXPECT_EQ(stored.WarnAfterMin(), 1);
    EXPECT_EQ(stored.RestrictAfterMinutes, 30);
    EXPECT_EQ(Shown(daily), QStringLiteral("Customize"));

    SetLocked(true);
    daily.setLimitHours(3);
    Apply(daily);
    Windows.Answer(true);
    ASSERT_TRUE(testing::PollEvents([&] { return daily.applyCommand()->canExecute(); }));
    EXPECT_EQ(daily.status(), QLatin1String(kLocked));
    EXPECT_EQ(Settings().DailyUsageTarget().WarnRestrict.RestrictAfterMinutes, 30);
}

TEST_F(RecipesTest, BedtimeAddsItsPairEachTimeAndTheEditorsJudgeTheCard)
{
    BedtimeRecipeViewModel& bedtime = *Page().bedtime();
    EXPECT_EQ(bedtime.warnAt()->hourText(), QStringLiteral("23"));
    EXPECT_EQ(bedtime.blockAt()->minuteText(), QStringLiteral("30"));
    EXPECT_EQ(Shown(bedtime), QStringLiteral("Add"));
    SetLocked(true); // never refused

    Apply(bedtime);
    EXPECT_EQ(Settings().Alarms().Alarms.size(), 2);
    EXPECT_EQ(Shown(bedtime), QStringLiteral("Customize"));

    // A block time before the warn time is taken as it is.
    bedtime.warnAt()->StepHours(+1); // 00:00
    EXPECT_EQ(bedtime.warnAt()->hourText(), QStringLiteral("0"));
    bedtime.blockAt()->setHourText(QStringLiteral("22"));
    EXPECT_EQ(Shown(bedtime), QStringLiteral("Add"));
    Apply(bedtime);
    const QList<AlarmConfig> alarms = Settings().Alarms().Alarms;
    ASSERT_EQ(alarms.size(), 4) << "the earlier pair stays";
    EXPECT_EQ(alarms[2].Time, QTime(0, 0));
    EXPECT_EQ(alarms[3].Time, QTime(22, 30));
    EXPECT_TRUE(alarms[3].IsRestrict());

    // Dialling back the first pair shows it as in place without applying.
    bedtime.warnAt()->StepHours(-1);
    bedtime.blockAt()->setHourText(QStringLiteral("23"));
    EXPECT_EQ(Shown(bedtime), QStringLiteral("Customize"));
    EXPECT_EQ(Settings().Alarms().Alarms.size(), 4);
    bedtime.openCommand()->execute();
    EXPECT_EQ(Sent, QStringList { QStringLiteral("NavigateMessage { Page = alarms }") });
}

TEST_F(RecipesTest, TheFocusSprintStoresItsBlockAndShowsStartedWhileTheBlockShows)
{
    FocusRecipeViewModel& focus = *Page().focus();
    EXPECT_EQ(focus.minutes(), 5);
    EXPECT_EQ(Shown(focus), QStringLiteral("Start now"));
    EXPECT_FALSE(focus.canCustomize());

    // Cancelled: the stored length and sentence stay changed, the card stays on "Start now".
    focus.setMinutes(25.5);
    Apply(focus);
    ASSERT_TRUE(testing::PollEvents([&] { return focus.applyCommand()->canExecute(); }));
    EXPECT_EQ(Windows.BlockAsked, std::vector<int> { 25 });
    EXPECT_EQ(Activations, 0);
    EXPECT_EQ(Settings().ManualBlock().BlockMinutes, 25);
    EXPECT_TRUE(Settings().ManualBlock().SentenceEnabled);
    EXPECT_EQ(Shown(focus), QStringLiteral("Start now"));

    Windows.BlockAnswer = true;
    Apply(focus);
    ASSERT_TRUE(testing::PollEvents([&] { return focus.applyCommand()->canExecute(); }));
    EXPECT_EQ(Activations, 1);

    // The page follows the block every second; the card never offers "Customize".
    BlockShowing = true;
    Page().OnSecond();
    EXPECT_EQ(Shown(focus), QStringLiteral("✓ Started"));
    EXPECT_FALSE(focus.showsCustomize());
    BlockShowing = false;
    Page().OnSecond();
    EXPECT_EQ(Shown(focus), QStringLiteral("Start now"));
}

TEST_F(RecipesTest, ThePageJudgesEveryCardWhenShownAndOnlyTheFocusCardEachSecond)
{
    RecipesPageViewModel& page = Page();
    Recipes().SetSessionNudge(30);
    Recipes().SetDailyLimit(360, 30);
    Recipes().AddBedtime(QTime(23, 0), QTime(23, 30));
    Recipes().SetBlockRule(QStringLiteral("Social media"), { QStringLiteral("a.example") }, 5);
    BlockShowing = true;
    page.OnSecond();
    for (RecipeViewModel* recipe : std::initializer_list<RecipeViewModel*> {
             page.socialMedia(), page.gentleNudge(), page.dailyLimit(), page.bedtime() }) {
        EXPECT_FALSE(recipe->isDone()) << recipe->metaObject()->className();
    }
    EXPECT_TRUE(page.focus()->isDone());

    page.OnShown();
    for (RecipeViewModel* recipe : std::initializer_list<RecipeViewModel*> {
             page.socialMedia(), page.gentleNudge(), page.dailyLimit(), page.bedtime(), page.focus() }) {
        EXPECT_TRUE(recipe->isDone()) << recipe->metaObject()->className();
    }
}

} // namespace
} // namespace qv
