#include "PromptFixture.h"
#include "guard/GuardSentences.h"
#include "storage/SettingKeys.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

class PromptViewModelTest : public PromptFixture { };

TEST_F(PromptViewModelTest, EachKindOfPromptOffersItsWaysOutAtTheStart)
{
    struct Case {
        const char* name;
        int stay;
        bool closesItself;
        bool sentence;
        bool dismissVisible;
        bool submitVisible;
        bool boxEnabled;
        bool dismissEnabled;
        const char* countdown;
        bool timeVisible;
    };
    const Case cases[] = {
        { "waiting block", 30, false, false, true, false, false, false, " (30)", true },
        { "waiting block, no wait", 0, false, false, true, false, false, true, "", false },
        { "waiting block, sentence", 30, false, true, true, false, false, false, " (30)", true },
        { "self-closing warning", 60, true, false, false, false, false, false, " (60)", true },
        // Closing by itself is taken up after the first evaluation; the box opens at the first tick.
        { "self-closing, sentence", 60, true, true, false, true, false, false, " (60)", true },
        { "negative wait", -5, false, false, true, false, false, true, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LimitPromptViewModel& prompt = Make(Setup(c.stay, c.closesItself, c.sentence));
        EXPECT_EQ(prompt.dismissVisible(), c.dismissVisible);
        EXPECT_EQ(prompt.sentenceSubmitVisible(), c.submitVisible);
        EXPECT_EQ(prompt.confessionEnabled(), c.boxEnabled);
        EXPECT_EQ(prompt.dismissEnabled(), c.dismissEnabled);
        EXPECT_EQ(prompt.dismissCountdown(), QString::fromLatin1(c.countdown));
        EXPECT_EQ(prompt.timeVisible(), c.timeVisible);
        EXPECT_EQ(prompt.progressVisible(), c.timeVisible);
        EXPECT_EQ(prompt.confessionSentence().isEmpty(), !c.sentence);
        EXPECT_TRUE(prompt.waysOutVisible());
        EXPECT_FALSE(prompt.HasAnswered());
    }
    EXPECT_TRUE(Answers.empty());
}

TEST_F(PromptViewModelTest, SelfClosingPromptWithoutWaitAnswersAtTheFirstTickNotWhileMade)
{
    GuardPromptSetup setup = Setup(0, true);
    setup.GroupId = -1003;
    LimitPromptViewModel& prompt = Make(setup);
    QSignalSpy closes(&prompt, &GuardPromptViewModel::closeRequested);
    EXPECT_TRUE(Answers.empty());

    prompt.Tick();
    prompt.Tick();

    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Dismissed });
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(Logs.text().contains(
        QStringLiteral(" INFO LimitPromptViewModel for group -1003 answered Dismissed (wait finished)\r\n")));
}

TEST_F(PromptViewModelTest, WaitingBlockCountsDownAndThenLetsTheUserCloseIt)
{
    LimitPromptViewModel& prompt = Make(Setup(30, false));
    EXPECT_EQ(prompt.countdownText(), QStringLiteral("0:30"));

    Wait(prompt, Clock(), 10'400);
    EXPECT_EQ(prompt.dismissCountdown(), QStringLiteral(" (20)"));
    EXPECT_EQ(prompt.countdownText(), QStringLiteral("0:20"));
    EXPECT_FALSE(prompt.dismissEnabled());
    prompt.Dismiss();
    EXPECT_TRUE(Answers.empty());

    Wait(prompt, Clock(), 19'600);
    EXPECT_EQ(prompt.dismissCountdown(), QString());
    EXPECT_TRUE(prompt.dismissEnabled());
    EXPECT_DOUBLE_EQ(prompt.countdownFraction(), 1.0);
    EXPECT_TRUE(Answers.empty()) << "a waiting block never closes by itself";

    prompt.dismissCommand()->execute();
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Dismissed });
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("answered Dismissed (dismiss button)")));
}

TEST_F(PromptViewModelTest, WaitingBlockTakesTheSentenceOnlyAfterItsWait)
{
    LimitPromptViewModel& prompt = Make(Setup(20, false, true));
    const QString sentence = prompt.confessionSentence();
    ASSERT_TRUE(GuardSentences::All().contains(sentence));

    Wait(prompt, Clock(), 20'000);
    EXPECT_TRUE(prompt.confessionEnabled());
    EXPECT_FALSE(prompt.dismissEnabled()) << "nothing typed yet";

    prompt.setConfessionTyped(sentence.toUpper() + QStringLiteral("  !"));
    EXPECT_TRUE(prompt.dismissEnabled()) << "typing re-evaluates at once";
    EXPECT_FALSE(prompt.sentenceSubmitVisible());

    prompt.Dismiss();
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Dismissed });
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("answered Dismissed (dismiss button)")));
}

TEST_F(PromptViewModelTest, SelfClosingPromptEndsEarlyOnTheTypedSentence)
{
    LimitPromptViewModel& prompt = Make(Setup(600, true, true));
    prompt.Tick();
    EXPECT_TRUE(prompt.confessionEnabled()) << "a self-closing prompt takes the sentence during its wait";
    QSignalSpy submit(&prompt, &GuardPromptViewModel::sentenceSubmitEnabledChanged);

    prompt.setConfessionTyped(QStringLiteral("   "));
    EXPECT_FALSE(prompt.sentenceSubmitEnabled()) << "blank never matches";
    prompt.Dismiss();
    EXPECT_TRUE(Answers.empty());

    prompt.setConfessionTyped(prompt.confessionSentence());
    EXPECT_TRUE(prompt.sentenceSubmitEnabled());
    EXPECT_EQ(submit.count(), 1);
    EXPECT_FALSE(prompt.dismissEnabled()) << "the wait is not over";

    prompt.Dismiss();
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Dismissed });
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("answered Dismissed (sentence typed)")));
}

TEST_F(PromptViewModelTest, SnoozeIsOfferedOnlyWhileSnoozesAreLeft)
{
    LimitPromptViewModel& spent = Make(Setup(30, false, false, false, SnoozeOffer { true, 5, 0 }));
    EXPECT_FALSE(spent.snoozeVisible());
    EXPECT_FALSE(spent.snoozeEnabled());
    spent.Snooze();
    EXPECT_TRUE(Answers.empty());

    LimitPromptViewModel& prompt = Make(Setup(30, false, false, false, SnoozeOffer { true, 10, 2 }));
    EXPECT_TRUE(prompt.snoozeVisible());
    EXPECT_TRUE(prompt.snoozeEnabled());
    EXPECT_EQ(prompt.snoozeContent(), QStringLiteral("Snooze 10 min"));
    EXPECT_EQ(prompt.snoozeTag(), QStringLiteral("2 left"));
    EXPECT_TRUE(prompt.hasSnoozeTag());

    prompt.snoozeCommand()->execute();
    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Snoozed });
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("answered Snoozed (snooze button)")));
}

// Four swings of 200 units, 100 ms apart.
void Shake(LimitPromptViewModel& prompt, ManualClock& clock)
{
    const double xs[] = { 500, 700, 500, 700, 500, 700 };
    for (const double x : xs) {
        clock.setTimestampMs(clock.GetTimestampMs() + 100);
        prompt.OnPointerX(x);
    }
}

TEST_F(PromptViewModelTest, ShakeEndsThePromptOnlyWhenAllowedAndABypassIsLeft)
{
    struct Case {
        const char* name;
        bool allowed;
        bool enabled;
        int left;
        bool answers;
    };
    const Case cases[] = {
        { "allowed with a bypass left", true, true, 1, true },
        { "not allowed by the prompt", false, true, 1, false },
        { "bypass switched off", true, false, 1, false },
        { "bypasses used up", true, true, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answers.clear();
        Bypass.Enabled = c.enabled;
        Bypass.Left = c.left;
        Bypass.Spent = 0;
        LimitPromptViewModel& prompt = Make(Setup(300, false, false, c.allowed));
        EXPECT_EQ(prompt.emergencyHintVisible(), c.answers);
        Shake(prompt, Clock());
        EXPECT_EQ(Answers.size(), c.answers ? 1U : 0U);
        EXPECT_EQ(Bypass.Spent, c.answers ? 1 : 0);
        if (c.answers) {
            EXPECT_EQ(Answers.front(), PromptAnswer::Deferred);
        }
    }
    EXPECT_TRUE(Logs.text().contains(QStringLiteral("answered Deferred (mouse shake)")));
}

TEST_F(PromptViewModelTest, HintFollowsTheBypassesLeftAtEveryEvaluation)
{
    Bypass.Left = 2;
    LimitPromptViewModel& prompt = Make(Setup(300, false, false, true));
    EXPECT_EQ(prompt.emergencyHint(), QStringLiteral("Stuck? Shake to get out (2 left today)."));
    QSignalSpy visible(&prompt, &BlockScreenViewModel::emergencyHintVisibleChanged);

    Bypass.Left = 0;
    prompt.Tick();

    EXPECT_GE(visible.count(), 1);
    EXPECT_FALSE(prompt.emergencyHintVisible());
}

TEST_F(PromptViewModelTest, OnlyTheFirstAnswerCountsEvenWhenTheCallbackFails)
{
    ThrowOnAnswer = true;
    LimitPromptViewModel& prompt = Make(Setup(0, true, false, false, SnoozeOffer { true, 5, 1 }));
    QSignalSpy closes(&prompt, &GuardPromptViewModel::closeRequested);

    prompt.Snooze();
    prompt.Tick(); // the self-close races the click
    prompt.Dismiss();

    EXPECT_EQ(Answers, std::vector<PromptAnswer> { PromptAnswer::Snoozed });
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(Logs.errors().join('\n').startsWith(QStringLiteral("guard prompt answer failed: ")));
    EXPECT_EQ(Logs.text().count(QStringLiteral(" answered ")), 1);
}

TEST_F(PromptViewModelTest, ClosingWithoutAnAnswerIsLoggedAndAnsweredClosingIsNot)
{
    LimitPromptViewModel& cleared = Make(Setup(300, false));
    QSignalSpy closes(&cleared, &GuardPromptViewModel::closeRequested);
    int openerHeard = 0;
    IGuardPrompt& asOpenerHoldsIt = cleared;
    const Subscription heard = asOpenerHoldsIt.CloseRequested.subscribeScoped([&] { ++openerHeard; });
    asOpenerHoldsIt.RequestClose();
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(openerHeard, 1);
    cleared.OnClosing();
    EXPECT_TRUE(Logs.text().contains(
        QStringLiteral(" INFO LimitPromptViewModel for group -1005 closed without an answer\r\n")));
    EXPECT_TRUE(Answers.empty());

    LimitPromptViewModel& answered = Make(Setup(0, false));
    answered.Dismiss();
    answered.OnClosing();
    EXPECT_EQ(Logs.text().count(QStringLiteral("closed without an answer")), 1);
}

TEST_F(PromptViewModelTest, CountdownIsWrittenInWholeSecondsRoundedUp)
{
    const std::pair<double, const char*> cases[] = {
        { 272, "4:32" },
        { 3600, "1:00:00" },
        { 0.1, "0:01" },
        { 3599.2, "1:00:00" },
        { 59.01, "1:00" },
        { 0, "0:00" },
        { 36'000, "10:00:00" },
        { 605, "10:05" },
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(GuardWindowViewModel::FormatCountdown(seconds), QString::fromLatin1(text)) << seconds;
    }
}

TEST_F(PromptViewModelTest, BlockScreenShowsWhatTheSettingsSwitchOn)
{
    struct Case {
        const char* name;
        bool showReason;
        QString reason;
        QString detail;
        bool showTime;
        bool showBar;
        int stay;
        bool reasonVisible;
        bool detailVisible;
        bool timeVisible;
        bool barVisible;
    };
    const Case cases[] = {
        { "everything", true, "Time is up", "30 min", true, true, 60, true, true, true, true },
        { "reason switched off", false, "Time is up", "30 min", true, true, 60, false, false, true, true },
        { "empty detail", true, "Time is up", "", true, true, 60, true, false, true, true },
        { "empty reason hides the detail", true, "", "30 min", true, true, 60, false, false, true, true },
        { "no wait shows no time", true, "Time is up", "30 min", true, true, 0, true, true, false, false },
        { "time without bar", true, "Time is up", "30 min", true, false, 60, true, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockScreenConfig config;
        config.ShowReason = c.showReason;
        config.ShowTime = c.showTime;
        config.ShowProgressBar = c.showBar;
        Settings().SetBlockScreen(config);
        GuardPromptSetup setup = Setup(c.stay, false);
        setup.Reason = c.reason;
        setup.ReasonDetail = c.detail;
        LimitPromptViewModel& prompt = Make(setup);
        EXPECT_EQ(prompt.reasonVisible(), c.reasonVisible);
        EXPECT_EQ(prompt.reasonDetailVisible(), c.detailVisible);
        EXPECT_EQ(prompt.timeVisible(), c.timeVisible);
        EXPECT_EQ(prompt.progressVisible(), c.barVisible);
    }
}

TEST_F(PromptViewModelTest, CountdownFractionIsThePartOfTheWaitThatPassed)
{
    LimitPromptViewModel& prompt = Make(Setup(453, false));
    prompt.SetCountdown(272, 453);
    EXPECT_EQ(prompt.countdownText(), QStringLiteral("4:32"));
    EXPECT_NEAR(prompt.countdownFraction(), 181.0 / 453.0, 1e-9);
    prompt.SetCountdown(0, 0);
    EXPECT_DOUBLE_EQ(prompt.countdownFraction(), 1.0);
    prompt.SetCountdown(500, 453);
    EXPECT_DOUBLE_EQ(prompt.countdownFraction(), 0.0);
}

TEST_F(PromptViewModelTest, FocusPanelIsHiddenWhenItHasNothingToShowButTheQuoteStays)
{
    BlockScreenConfig config;
    config.ShowTodos = false;
    config.ShowGoals = false;
    config.ShowImage = false;
    Settings().SetBlockScreen(config);
    LimitPromptViewModel& prompt = Make(Setup(60, false));
    EXPECT_FALSE(prompt.focusVisible());
    EXPECT_TRUE(prompt.focus()->hasQuote());
    EXPECT_FALSE(prompt.statusCentered());
    EXPECT_EQ(Pictures.Loads.load(), 0);
}

} // namespace
} // namespace qv::testing
