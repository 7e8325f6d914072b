#include "EngineFixture.h"
#include "reporting/Format.h"
#include "storage/DayKey.h"
#include "storage/SettingKeys.h"

#include <gmock/gmock.h>

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

const QString kVideo = QStringLiteral("video.exe");
const QString kZoom = QStringLiteral("Zoom.exe"); // one of the starter exclusions
const QString kEditor = QStringLiteral("editor.exe");

void toastWarning(GroupConfig& c) // first after 25 min, then every 15 min
{
    c.WarnEnabled = true;
    c.SetWarnAfterMin(25);
    c.SetWarnRepeatMin(15);
    c.WarnStyle = WarnStyle::Toast;
}
void pageWarning(GroupConfig& c)
{
    toastWarning(c);
    c.WarnStyle = WarnStyle::FullScreen;
    c.WarnStaySec = 60;
    c.WarnSnooze = SnoozeConfig(true, 5, 1);
}
void block30(GroupConfig& c)
{
    c.RestrictEnabled = true;
    c.RestrictAfterMinutes = 30;
}
void snoozableBlock30(GroupConfig& c)
{
    block30(c);
    c.RestrictSnooze = SnoozeConfig(true, 5, 1);
}

// One step of a script: use an app for a while, answer the last prompt, or pause the rules.
struct Step {
    enum Kind { Use, AnswerWarn, AnswerBlock, Pause } kind;
    QString app;
    int seconds = 0;
    PromptAnswer answer = PromptAnswer::Dismissed;
};
Step use(const QString& app, int seconds)
{
    return { Step::Use, app, seconds };
}
Step answerWarn(PromptAnswer a)
{
    return { Step::AnswerWarn, {}, 0, a };
}
Step answerBlock(PromptAnswer a)
{
    return { Step::AnswerBlock, {}, 0, a };
}
Step pause(int minutes)
{
    return { Step::Pause, {}, minutes };
}

struct Script {
    const char* name;
    std::vector<std::function<void(GroupConfig&)>> config;
    std::vector<Step> steps;
    Lines expected; // every event of the whole script, in order
};

// Samples come every 4 s and a session's first sample is not checked, so after using the app for
// N seconds the use counted is N - 4.
const Script kScripts[] = {
    { "ToastWarningAndItsRepeats", { toastWarning }, { use(kVideo, 3304) },
        { "warn V@1500 snooze=1", "warn V@2400 snooze=1", "warn V@3300 snooze=1" } },
    { "BlockWhenAllowanceSpentStopsWarnings", { toastWarning, block30 }, { use(kVideo, 2600) },
        { "warn V@1500 snooze=1", "block V AllowanceSpent@1800" } },
    { "DismissedBlockReturns15sLater", { block30 },
        { use(kVideo, 1804), answerBlock(PromptAnswer::Dismissed), use(kVideo, 40) },
        { "block V AllowanceSpent@1800", "block V StillInUse@1816" } },
    { "SnoozedBlockReturnsAfterSnoozeAndTheDaysSnoozesRunOut", { snoozableBlock30 },
        { use(kVideo, 1804), answerBlock(PromptAnswer::Snoozed), use(kVideo, 304) },
        { "block V AllowanceSpent@1800 snooze=1", "block V AllowanceSpent@2100 snooze=0" } },
    { "DeferredBlockReturnsAfterFiveMinutes", { block30 },
        { use(kVideo, 1804), answerBlock(PromptAnswer::Deferred), use(kVideo, 304) },
        { "block V AllowanceSpent@1800", "block V BypassOver@2100" } },
    { "PageWarningRepeatsUntilAnsweredThenWaitsARepeat", { pageWarning },
        { use(kVideo, 1504), use(kVideo, 92), answerWarn(PromptAnswer::Dismissed), use(kVideo, 904) },
        { "warn V@1500 snooze=1", "warn V@1592 snooze=1", "warn V@2492 snooze=1" } },
    { "SnoozedWarningReturnsAfterSnoozeWithoutSnoozeLeft", { pageWarning },
        { use(kVideo, 1504), answerWarn(PromptAnswer::Snoozed), use(kVideo, 304) },
        { "warn V@1500 snooze=1", "warn V@1800 snooze=0" } },
    { "PauseHoldsTheBlockUntilItEnds", { block30 }, { use(kVideo, 1600), pause(15), use(kVideo, 1200) },
        { "block V AllowanceSpent@2496" } },
    { "ExcludedAppHoldsTheWarningForQuietTime", { toastWarning },
        { use(kVideo, 1496), use(kZoom, 8), use(kVideo, 200) }, { "warn V@1612 snooze=1" } },
    { "QuietTimeNoLongerHoldsAnAnsweredBlock", { block30 },
        { use(kVideo, 1804), answerBlock(PromptAnswer::Dismissed), use(kZoom, 8), use(kVideo, 8) },
        { "block V AllowanceSpent@1800", "block V StillInUse@1804" } },
    { "QuietTimeHoldsAFirstBlock", { block30 }, { use(kVideo, 1796), use(kZoom, 4), use(kVideo, 128) },
        { "block V AllowanceSpent@1912" } },
};

class EngineScript : public EngineFixture, public ::testing::WithParamInterface<Script> { };

TEST_P(EngineScript, RaisesTheExpectedEvents)
{
    const Script& script = GetParam();
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [&](GroupConfig& c) {
        for (const auto& configure : script.config) {
            configure(c);
        }
    });
    for (const Step& step : script.steps) {
        switch (step.kind) {
        case Step::Use:
            Use(step.app, step.seconds);
            break;
        case Step::AnswerWarn:
            Engine().ContinueAfterWarning(id, step.answer);
            break;
        case Step::AnswerBlock:
            Engine().ContinueAfterRestrict(id, step.answer);
            break;
        case Step::Pause:
            Engine().QuickDisable(step.seconds);
            break;
        }
    }
    EXPECT_EQ(Log(), script.expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EngineScript, ::testing::ValuesIn(kScripts),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

using GuardEngineTest = EngineFixture;

// The groups that claim the window in front are kept while it stays there; a rule edit that makes a
// group claim it takes effect at the next sample, both for the group's session and its count today.
TEST_F(GuardEngineTest, AnEditThatMakesAGroupClaimTheWindowInFrontTakesEffectAtTheNextSample)
{
    const qint64 video = AddGroup(QStringLiteral("Video"), kVideo, [](GroupConfig&) {});
    Use(kEditor, 60);
    EXPECT_EQ(Status(video).OpensToday, 0);
    EXPECT_EQ(Used(video), 0);

    EditGroup(video,
        [&](GuardGroup& g) { g.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = kEditor }); });
    Use(kEditor, 60);
    EXPECT_EQ(Status(video).OpensToday, 1) << "the window in front opened the group's session";
    EXPECT_GE(Used(video), 60) << "the open stretch now counts for the group";

    EditGroup(video, [&](GuardGroup& g) { g.Members.removeLast(); });
    const int used = Used(video);
    Use(kEditor, 60);
    EXPECT_EQ(Used(video), used) << "the window in front no longer counts once the member is gone";
}

TEST_F(GuardEngineTest, FirstSampleOpensASessionWithoutAlertsEvenWhenTheAllowanceIsSpent)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30);
    ActivityEvent earlier {
        .StartTs = Clock().GetUtcNow().toSecsSinceEpoch() - 4000, .DurationSec = 1860, .App = kVideo, .Title = kVideo
    };
    Store().Open(earlier);
    Store().Close(earlier.Id, earlier.DurationSec);
    EXPECT_THAT(Use(kVideo, 4), IsEmpty()); // only the open
    EXPECT_EQ(Status(id).OpensToday, 1);
    EXPECT_EQ(StatsChangedCount(), 1);
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("block V AllowanceSpent@1864"));
}

TEST_F(GuardEngineTest, SessionsOpenAfterAGapAndEndAfterTheGapAway)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig&) {});
    Use(kVideo, 20);
    EXPECT_EQ(Status(id).OpensToday, 1);
    Tick(kVideo, ActivityState::Active, 120); // two samples 120 s apart: a gap
    EXPECT_EQ(Status(id).OpensToday, 2);
    EXPECT_EQ(StatsChangedCount(), 3); // opened, finished by the gap, opened again
    Use(kEditor, 116);
    EXPECT_EQ(StatsChangedCount(), 3); // still live: last seen 116 s ago
    Use(kEditor, 4);
    EXPECT_EQ(StatsChangedCount(), 4); // finished
    const auto opens = Guard().GetOpens(QDate(2024, 3, 11), QDate(2024, 3, 11));
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].Target, QStringLiteral("video.exe · video.exe"));
    EXPECT_EQ(opens[1].SessionSec, 86400);
    EXPECT_EQ(opens[0].UsedSec, 16); // written when the session ended after the gap
}

TEST_F(GuardEngineTest, OwnWindowAppliesNoRuleAndEndsSessionsAway)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig& c) {
        block30(c);
        c.RestrictAfterMinutes = 1;
    });
    Use(kVideo, 40);
    for (int i = 0; i < 31; ++i) {
        Tick(kVideo, ActivityState::Active, 4, kOwnPid); // our own window, whatever its process name
    }
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(StatsChangedCount(), 2); // opened, then finished after 120 s away
    EXPECT_EQ(Status(id).OpensToday, 1);
}

TEST_F(GuardEngineTest, PauseOnceADayClampedAndLogged)
{
    AddGroup(QStringLiteral("V"), kVideo, block30);
    Engine().QuickDisable(45);
    ASSERT_TRUE(Engine().DisabledUntil());
    EXPECT_EQ(Clock().GetUtcNow().secsTo(*Engine().DisabledUntil()), 30 * 60);
    EXPECT_TRUE(Engine().PauseUsedToday());
    Engine().CancelQuickDisable();
    EXPECT_FALSE(Engine().DisabledUntil());
    Engine().QuickDisable(5); // the day's pause is used
    EXPECT_FALSE(Engine().DisabledUntil());

    AlertStore alerts(Db());
    const auto entries = alerts.GetRecent(10);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Kind, AlertKind::Pause);
    EXPECT_EQ(entries[0].Source, QStringLiteral("All rules"));
    EXPECT_EQ(entries[0].Message, QStringLiteral("Paused for ") + Format::Duration(30 * 60));
    EXPECT_EQ(entries[0].Day, QDate(2024, 3, 11));
    const auto rows = Guard().GetOpens(QDate(2024, 3, 11), QDate(2024, 3, 11));
    ASSERT_EQ(rows.size(), 1u); // one pause row, whatever the second call
    EXPECT_EQ(rows[0].GroupId, std::nullopt);
    EXPECT_EQ(rows[0].Outcome, OpenOutcome::QuickDisable);
    EXPECT_EQ(rows[0].Tier, 3);
    EXPECT_EQ(rows[0].SessionSec, 30 * 60);
    EXPECT_EQ(rows[0].Target, QString());

    Clock().advance(std::chrono::hours(24)); // the next usage day may pause again, for at least 1 minute
    Engine().QuickDisable(0);
    ASSERT_TRUE(Engine().DisabledUntil());
    EXPECT_EQ(Clock().GetUtcNow().secsTo(*Engine().DisabledUntil()), 60);
}

TEST_F(GuardEngineTest, ConfigEditHoldsTheGroupAndReaimsTheWarningAtTheNextRepeat)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, toastWarning);
    Use(kVideo, 1494); // 1490 s used
    EditGroup(id, [](GuardGroup& g) { g.Config.SetWarnAfterMin(20); }); // first warning now at 1200 s
    EXPECT_THAT(Use(kVideo, 116), IsEmpty()); // held for 120 s
    // Re-aimed at the use of the edit: 1200 + 900 = 2100.
    EXPECT_THAT(Use(kVideo, 600), ElementsAre("warn V@2100 snooze=1"));
}

TEST_F(GuardEngineTest, MemberEditHoldsButKeepsTheScheduleSoADueWarningComesAfterTheHold)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, toastWarning);
    Use(kVideo, 1400);
    EditGroup(id, [](GuardGroup& g) {
        g.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("tv.exe") });
    });
    EXPECT_THAT(Use(kVideo, 116), IsEmpty()); // 1500 s reached during the hold
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("warn V@1516 snooze=1")); // the hold ended at this sample
}

TEST_F(GuardEngineTest, RenameNeitherHoldsNorResets)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30);
    Use(kVideo, 1804);
    Engine().ContinueAfterRestrict(id, PromptAnswer::Snoozed);
    EditGroup(id, [](GuardGroup& g) { g.Name = QStringLiteral("W"); });
    Use(kVideo, 304);
    EXPECT_THAT(Log(), ElementsAre("block V AllowanceSpent@1800", "block W AllowanceSpent@2100"));
}

TEST_F(GuardEngineTest, ConfigEditBringsAnAnsweredBlockBackAfterTheHold)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30);
    Use(kVideo, 1804);
    Engine().ContinueAfterRestrict(id, PromptAnswer::Deferred);
    EditGroup(id, [](GuardGroup& g) { g.Config.RestrictAfterMinutes = 29; });
    EXPECT_THAT(Use(kVideo, 116), IsEmpty()); // held
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("block V AllowanceSpent@1920")); // fresh, at the hold's end
}

TEST_F(GuardEngineTest, DisabledRuleRaisesNothingButItsTimeIsCounted)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30, false);
    EXPECT_THAT(Use(kVideo, 2000), IsEmpty());
    const GroupStatus status = Status(id);
    EXPECT_EQ(status.OpensToday, 0);
    EXPECT_EQ(status.UsedSecToday, 1996);
    EXPECT_FALSE(status.IsBlocked);
}

TEST_F(GuardEngineTest, TwoRulesMatchingOneWindowBothCountAndAlertInListOrder)
{
    const qint64 a = AddGroup(QStringLiteral("A"), kVideo, toastWarning);
    const qint64 b = AddGroup(QStringLiteral("B"), kVideo, block30);
    EXPECT_THAT(Use(kVideo, 1804), ElementsAre("warn A@1500 snooze=1", "block B AllowanceSpent@1800"));
    EXPECT_EQ(Used(a), 1800);
    EXPECT_EQ(Used(b), 1800);
    EXPECT_EQ(Status(a).OpensToday, 1);
    EXPECT_EQ(Status(b).OpensToday, 1);
}

TEST_F(GuardEngineTest, DismissedBlockIsLoggedAsASkip)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30);
    Use(kVideo, 1804);
    Engine().ContinueAfterRestrict(id, PromptAnswer::Dismissed);
    Engine().ContinueAfterRestrict(999, PromptAnswer::Dismissed); // unknown: nothing
    EXPECT_EQ(Status(id).SkipsToday, 1);
    const auto opens = Guard().GetOpens(QDate(2024, 3, 11), QDate(2024, 3, 11));
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].Outcome, OpenOutcome::Skipped);
    EXPECT_EQ(opens[1].Reason, LimitReason::Blocked);
    EXPECT_EQ(opens[1].Target, QStringLiteral("Restrict · V"));
    EXPECT_EQ(opens[1].Tier, 4);
    EXPECT_EQ(opens[1].SessionSec, 0);
    EXPECT_EQ(opens[1].Ts, Clock().GetUtcNow().toSecsSinceEpoch());
    EXPECT_EQ(opens[0].Outcome, OpenOutcome::Opened);
    EXPECT_EQ(opens[0].Tier, 1);
    EXPECT_EQ(opens[0].Reason, LimitReason::None);
    // The session's use as last written: at its first check (8 s) and then every 16 s, so at 1800 s.
    EXPECT_EQ(opens[0].UsedSec, 1796);
    EXPECT_TRUE(Status(id).IsBlocked);
}

TEST_F(GuardEngineTest, DayRollStartsTheCountAndTheSchedulesAfresh)
{
    Clock().setUtcNow(QDateTime(QDate(2024, 3, 12), QTime(4, 20), QTimeZone("Europe/Berlin")));
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig& c) {
        block30(c);
        c.RestrictAfterMinutes = 30;
    });
    EXPECT_THAT(Use(kVideo, 2404), ElementsAre("block V AllowanceSpent@1800")); // until 05:00:04
    EXPECT_EQ(Status(id).OpensToday, 1); // the new day's session opened at 05:00:04
    EXPECT_LT(Used(id), 10);
    EXPECT_THAT(Use(kVideo, 1800), ElementsAre("block V AllowanceSpent@1800"));
}

// An answer or retry that arrives after the 05:00 roll is for an alert of the finished day.
struct LateAnswer {
    const char* name;
    std::function<void(GuardEngine&, qint64)> act;
};
const LateAnswer kLateAnswers[] = {
    { "DismissedBlock", [](GuardEngine& e, qint64 id) { e.ContinueAfterRestrict(id, PromptAnswer::Dismissed); } },
    { "SnoozedBlock", [](GuardEngine& e, qint64 id) { e.ContinueAfterRestrict(id, PromptAnswer::Snoozed); } },
    { "RetriedBlock", [](GuardEngine& e, qint64 id) { e.RetryRestrictSoon(id, 0); } },
    { "RetriedWarning", [](GuardEngine& e, qint64 id) { e.RetryWarnSoon(id, 0); } },
    { "DismissedWarning", [](GuardEngine& e, qint64 id) { e.ContinueAfterWarning(id, PromptAnswer::Dismissed); } },
};

void PrintTo(const LateAnswer& answer, std::ostream* os)
{
    *os << answer.name;
}

class LateAnswerTest : public EngineFixture, public ::testing::WithParamInterface<LateAnswer> { };

// The new day starts as if the answer had never come: its warning at 25 min and its block at 30 min
// of its own use, no skip logged and its snoozes whole.
TEST_P(LateAnswerTest, ChangesNothingOnTheNewDay)
{
    const QTimeZone berlin("Europe/Berlin");
    Clock().setUtcNow(QDateTime(QDate(2024, 3, 12), QTime(4, 20), berlin));
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig& g) {
        toastWarning(g);
        snoozableBlock30(g);
    });
    ASSERT_THAT(Use(kVideo, 1804), ElementsAre("warn V@1500 snooze=1", "block V AllowanceSpent@1800 snooze=1"));
    Clock().setUtcNow(QDateTime(QDate(2024, 3, 13), QTime(5, 0, 30), berlin));
    Tick(kEditor); // the day rolls

    GetParam().act(Engine(), id);

    EXPECT_THAT(Use(kVideo, 1804), ElementsAre("warn V@1500 snooze=1", "block V AllowanceSpent@1800 snooze=1"));
    EXPECT_EQ(Status(id).SkipsToday, 0);
}

INSTANTIATE_TEST_SUITE_P(AfterTheDayRoll, LateAnswerTest, ::testing::ValuesIn(kLateAnswers),
    [](const ::testing::TestParamInfo<LateAnswer>& info) { return std::string(info.param.name); });

TEST_F(GuardEngineTest, UpcomingListsNextMomentsAndLeavesOutADueBlockUntilPutOff)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig& c) {
        toastWarning(c);
        snoozableBlock30(c);
    });
    Use(kVideo, 604);
    auto upcoming = Engine().GetUpcoming();
    ASSERT_EQ(upcoming.size(), 1u);
    EXPECT_EQ(upcoming[0].RuleId, id);
    EXPECT_EQ(upcoming[0].Moment,
        (UpcomingMoment { .Kind = UpcomingKind::Warning, .DoneSec = 600, .SpanSec = 1500, .ThenAtSec = 1800 }));
    Use(kVideo, 1200);
    EXPECT_THAT(Engine().GetUpcoming(), IsEmpty()); // blocked now
    Engine().ContinueAfterRestrict(id, PromptAnswer::Snoozed);
    EXPECT_TRUE(Status(id).IsBlocked); // a snoozed block still counts as blocked
    Use(kVideo, 100);
    upcoming = Engine().GetUpcoming();
    ASSERT_EQ(upcoming.size(), 1u);
    EXPECT_EQ(upcoming[0].Moment.Kind, UpcomingKind::Block);
    EXPECT_EQ(upcoming[0].Moment.DoneSec, 100); // the put-off's progress
    EXPECT_EQ(upcoming[0].Moment.SpanSec, 300);
}

TEST_F(GuardEngineTest, ASampleOfThePreviousUsageDayAfterTheRollIsIgnored)
{
    const QTimeZone berlin("Europe/Berlin");
    Clock().setUtcNow(QDateTime(QDate(2024, 3, 12), QTime(5, 0, 10), berlin));
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30);
    Engine().OnSample(ActivitySample { .At = QDateTime(QDate(2024, 3, 12), QTime(4, 59, 58), berlin),
        .Foreground = ForegroundInfo { .WindowId = 1, .ProcessId = 100, .App = kVideo, .Title = kVideo },
        .State = ActivityState::Active });
    EXPECT_EQ(Status(id).OpensToday, 0);
    EXPECT_EQ(StatsChangedCount(), 0);
    Tick(kVideo);
    EXPECT_EQ(Status(id).OpensToday, 1);
}

TEST_F(GuardEngineTest, IdleSamplesInFrontEndTheSessionAfterTheGap)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig&) {});
    Use(kVideo, 20); // opened, last seen at the 20th second
    Use(kVideo, 116, ActivityState::Idle); // idle samples never mark it in front
    EXPECT_EQ(StatsChangedCount(), 1);
    Use(kVideo, 4, ActivityState::Idle); // 120 s since last seen
    EXPECT_EQ(StatsChangedCount(), 2);
    EXPECT_EQ(Status(id).OpensToday, 1); // an idle sample starts no session
    Use(kVideo, 4);
    EXPECT_EQ(Status(id).OpensToday, 2);
}

TEST_F(GuardEngineTest, ALongTargetIsStoredCutTo300Characters)
{
    const QString app = QString(310, QLatin1Char('a')) + QStringLiteral(".exe");
    AddGroup(QStringLiteral("L"), app, [](GroupConfig&) {});
    Use(app, 4);
    const auto opens = Guard().GetOpens(QDate(2024, 3, 11), QDate(2024, 3, 11));
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].Target, app.left(300));
}

TEST_F(GuardEngineTest, ThePauseEndsAtItsEndTime)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, block30);
    Engine().QuickDisable(1);
    Use(kVideo, 56);
    EXPECT_EQ(Status(id).OpensToday, 0); // no session starts while paused
    EXPECT_EQ(Used(id), 52); // but the use counts
    Use(kVideo, 4); // a sample at exactly the end is no longer paused
    EXPECT_EQ(Status(id).OpensToday, 1);
    EXPECT_FALSE(Engine().DisabledUntil());
}

TEST_F(GuardEngineTest, RetriesComeBackAfterUseForAWarningAndAfterTimeForABlock)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig& c) {
        toastWarning(c);
        c.SetWarnAfterMin(20);
        block30(c);
    });
    EXPECT_THAT(Use(kVideo, 1204), ElementsAre("warn V@1200 snooze=1"));
    Engine().RetryWarnSoon(id, 60); // not shown: again after 60 s more of use, not at the next repeat
    EXPECT_THAT(Use(kVideo, 56), IsEmpty());
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("warn V@1260 snooze=1"));

    EXPECT_THAT(Use(kVideo, 544), ElementsAre("block V AllowanceSpent@1800"));
    Engine().RetryRestrictSoon(id, 28); // not shown: again 28 s of time later
    Use(kEditor, 24); // the block is only checked while the rule's app is in front
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("block V AllowanceSpent@1804"));
}

TEST_F(GuardEngineTest, TheSessionGapIsTheIdleThresholdSetting)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, [](GroupConfig&) {});
    struct Row {
        const char* setting;
        int gapSec;
    };
    for (const Row& row : { Row { "60", 60 }, Row { "5", 10 }, Row { "soon", 120 } }) {
        SCOPED_TRACE(row.setting);
        Db().SetSetting(QString(SettingKeys::IdleThresholdSec), QString::fromLatin1(row.setting));
        Engine().Load(true);
        Tick(kVideo);
        const int opens = Status(id).OpensToday;
        Tick(kVideo, ActivityState::Active, row.gapSec - 1);
        EXPECT_EQ(Status(id).OpensToday, opens);
        Tick(kVideo, ActivityState::Active, row.gapSec); // a gap: a new session
        EXPECT_EQ(Status(id).OpensToday, opens + 1);
    }
}

TEST_F(GuardEngineTest, AHandlerErrorDoesNotSilenceTheOthers)
{
    AddGroup(QStringLiteral("A"), kVideo, block30);
    AddGroup(QStringLiteral("B"), kVideo, block30);
    Use(kVideo, 1800);
    auto failing = Engine().RestrictBlockRaised.subscribeScoped(
        [](const RestrictBlock&) { throw std::runtime_error("listener failed"); });
    Clock().advance(std::chrono::seconds(4));
    EXPECT_THROW(Sample(kVideo), AggregateError);
    EXPECT_THAT(Log(), ElementsAre("block A AllowanceSpent@1800", "block B AllowanceSpent@1800"));
}

} // namespace
} // namespace qv::testing
