#include "continuity/ContinuousUseMonitor.h"

#include "MonitorFixture.h"
#include "storage/SettingKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

using Log = std::vector<std::string>;

// Lanes by threshold in minutes; 0 leaves a lane off.
ContinuousUseConfig LanesOf(int nudgeMin, int breakMin)
{
    ContinuousUseConfig config;
    config.Nudge.Enabled = nudgeMin > 0;
    config.Nudge.ThresholdMin = nudgeMin > 0 ? nudgeMin : 15;
    config.FullScreen.Enabled = breakMin > 0;
    config.FullScreen.ThresholdMin = breakMin > 0 ? breakMin : 30;
    return config;
}

// Every WarnDue is kept as "nudge@<unbroken>" or "break@<unbroken>".
class ContinuousUseMonitorTest : public testing::MonitorFixture {
protected:
    // A monitor over the stored config, fed every sample; its first sample (count 0) is taken at once
    // unless told otherwise.
    ContinuousUseMonitor& Make(const ContinuousUseConfig& config, bool firstSample = true)
    {
        Save(SettingKeys::ContinuousUseConfig, config);
        m_monitor = std::make_unique<ContinuousUseMonitor>(Db(), Snooze(), Quiet(), Clock());
        m_subscription = m_monitor->WarnDue.subscribeScoped([this](const ContinuousUseWarn& warn) {
            const bool isBreak = warn.Warning->WarnStyle == WarnStyle::FullScreen;
            m_log.push_back((isBreak ? "break@" : "nudge@") + std::to_string(warn.UnbrokenSec));
            m_last = warn;
        });
        Feed = [this](const ActivitySample& sample) { m_monitor->OnSample(sample); };
        if (firstSample) {
            SampleNow();
        }
        return *m_monitor;
    }

    void TearDown() override
    {
        Feed = nullptr;
        m_subscription = {};
        m_monitor.reset();
        MonitorFixture::TearDown();
    }

    // Samples 30 s apart (the longest gap that still counts) for `seconds` of time, so the count grows by
    // `seconds`; returns what fired.
    Log Run(int seconds)
    {
        const std::size_t before = m_log.size();
        Use(seconds, 30);
        return { m_log.begin() + std::ptrdiff_t(before), m_log.end() };
    }

    std::unique_ptr<ContinuousUseMonitor> m_monitor;
    Subscription m_subscription;
    Log m_log;
    std::optional<ContinuousUseWarn> m_last;
};

TEST_F(ContinuousUseMonitorTest, CountsUnbrokenUseAndStartsOverAfterABreak)
{
    ContinuousUseMonitor& monitor = Make(LanesOf(0, 0), false);
    struct Step {
        const char* what;
        int step;
        ActivityState state;
        int inputIdle;
        int expected;
    };
    const Step script[] = {
        { "first sample adds nothing", 4, ActivityState::Active, 0, 0 },
        { "4 s", 4, ActivityState::Active, 0, 4 },
        { "4 s more", 4, ActivityState::Active, 0, 8 },
        { "a 45 s gap adds nothing", 45, ActivityState::Active, 0, 8 },
        { "30 s still counts", 30, ActivityState::Active, 0, 38 },
        { "passive counts too", 4, ActivityState::Passive, 0, 42 },
        { "a 60 s gap starts over", 60, ActivityState::Active, 0, 0 },
        { "counting again", 4, ActivityState::Active, 0, 4 },
        { "idle 50 s: not yet a break", 4, ActivityState::Idle, 50, 4 },
        { "60 s after the last input: break", 10, ActivityState::Idle, 60, 0 },
        { "first active after idle adds nothing", 4, ActivityState::Active, 0, 0 },
        { "then counts", 4, ActivityState::Active, 0, 4 },
        { "an idle sample after a 60 s gap", 60, ActivityState::Idle, 0, 0 },
    };
    for (const Step& s : script) {
        Tick(s.step, s.state, s.inputIdle);
        EXPECT_EQ(monitor.UnbrokenSec(), s.expected) << s.what;
    }
    EXPECT_FALSE(monitor.LimitEnabled());
    EXPECT_EQ(monitor.LimitSec(), 0);
    EXPECT_FALSE(monitor.Upcoming());
    EXPECT_TRUE(m_log.empty());

    // The live count adds the time since the last active sample, at most 30 s.
    Tick(4);
    Tick(4);
    Clock().advance(std::chrono::seconds(12));
    EXPECT_EQ(monitor.UnbrokenSec(), 16);
    Clock().advance(std::chrono::seconds(100));
    EXPECT_EQ(monitor.UnbrokenSec(), 34);
}

TEST_F(ContinuousUseMonitorTest, ARestartIsNoBreakAndBringsADueBreakPageBack)
{
    struct Case {
        const char* name;
        std::optional<PromptAnswer> answer; // given to the break page before the restart
        bool saved; // the program ended as a quit does (false: it was killed)
        int downSec; // from the last sample to the first of the new run
        Log atRestart;
        int countAfter;
    };
    const Case cases[] = {
        { "break page up, back 10 s later", std::nullopt, true, 10, { "break@370" }, 370 },
        { "break page snoozed, back 10 s later", PromptAnswer::Snoozed, true, 10, {}, 370 },
        { "killed with the page up, back 10 s later", std::nullopt, false, 10, { "break@370" }, 370 },
        { "back 25 s later, the gap counted as use", std::nullopt, true, 25, { "break@385" }, 385 },
        { "back after a 60 s break", std::nullopt, true, 60, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        Db().SetSetting(SettingKeys::ContinuousUseSession, QStringLiteral(""));
        ContinuousUseMonitor& before = Make(LanesOf(0, 6));
        EXPECT_EQ(Run(360), Log { "break@360" });
        if (c.answer) {
            before.AnswerWarn(*c.answer);
        }
        if (c.saved) {
            before.SaveSession();
        }
        Clock().advance(std::chrono::seconds(c.downSec));
        const std::size_t shown = m_log.size();
        ContinuousUseMonitor& after = Make(LanesOf(0, 6));
        EXPECT_EQ(Log(m_log.begin() + std::ptrdiff_t(shown), m_log.end()), c.atRestart);
        EXPECT_EQ(after.UnbrokenSec(), c.countAfter);
        Clock().advance(std::chrono::hours(1));
    }
}

TEST_F(ContinuousUseMonitorTest, TheStretchIsStoredWhenItStartsAndThenOnceAMinuteAtMost)
{
    Make(LanesOf(0, 0));
    QStringList stored { Db().GetSetting(SettingKeys::ContinuousUseSession) };
    for (int t = 0; t < 180; t += 4) {
        Tick(4);
        if (const QString text = Db().GetSetting(SettingKeys::ContinuousUseSession); text != stored.last()) {
            stored << text;
        }
    }
    // The first sample, then at 60, 120 and 180 s of use.
    ASSERT_EQ(stored.size(), 4) << stored.join(u'|').toStdString();
    const auto first = ContinuousUseSession::Parse(stored.first());
    const auto last = ContinuousUseSession::Parse(stored.last());
    ASSERT_TRUE(first && last);
    EXPECT_EQ(last->StartMs, first->StartMs);
    EXPECT_EQ(last->LastActiveMs - last->StartMs, 180'000);
    EXPECT_FALSE(last->BreakDue);

    // A break of 60 s: the next active sample stores a new stretch at once.
    Tick(60);
    const auto fresh = ContinuousUseSession::Parse(Db().GetSetting(SettingKeys::ContinuousUseSession));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->StartMs, fresh->LastActiveMs);
    EXPECT_EQ(fresh->LastActiveMs, Now().toMSecsSinceEpoch());
}

TEST(ContinuousUseSession, ReadsOnlyItsOwnForm)
{
    const ContinuousUseSession session { .StartMs = 1000, .LastActiveMs = 5000, .BreakDue = true, .BreakSnoozes = 2 };
    EXPECT_EQ(session.ToText(), QStringLiteral("1000 5000 1 2"));
    EXPECT_EQ(ContinuousUseSession::Parse(session.ToText()), session);
    for (const char* text : { "", "1000 5000 1", "1000 5000 2 0", "5000 1000 0 0", "1000 5000 0 -1", "a 5000 0 0",
             "1000  5000 0 0", "1000 5000 0 0 0" }) {
        EXPECT_FALSE(ContinuousUseSession::Parse(QString::fromLatin1(text))) << text;
    }
}

TEST_F(ContinuousUseMonitorTest, NudgeRepeatsEveryThresholdButNotSoonerThanTheIdleThreshold)
{
    struct Case {
        int thresholdMin;
        const char* idleSetting;
        int runSec;
        Log expected;
    };
    const Case cases[] = {
        { 15, nullptr, 1890, { "nudge@900", "nudge@1800" } },
        { 1, nullptr, 330, { "nudge@60", "nudge@180", "nudge@300" } },
        { 1, "300", 400, { "nudge@60", "nudge@360" } },
    };
    for (const Case& c : cases) {
        if (c.idleSetting) {
            Db().SetSetting(QStringLiteral("idle_threshold_sec"), QString::fromLatin1(c.idleSetting));
        }
        m_log.clear();
        Make(LanesOf(c.thresholdMin, 0));
        EXPECT_EQ(Run(c.runSec), c.expected) << c.thresholdMin;
        EXPECT_EQ(m_last->LimitSec, c.thresholdMin * 60);
        EXPECT_EQ(m_last->WindowId, kWindow);
        Clock().advance(std::chrono::hours(1));
    }
}

TEST_F(ContinuousUseMonitorTest, BothLanesDueOnOneSampleNudgeFirst)
{
    Make(LanesOf(1, 1));
    EXPECT_EQ(Run(60), (Log { "nudge@60", "break@60" }));
}

TEST_F(ContinuousUseMonitorTest, ABreakPageWaitedOutForTheIdleThresholdIsTheBreak)
{
    // A stay of 60 s is raised to the idle threshold of 120 s.
    struct Case {
        int waitSec;
        int countAfter;
    };
    for (const Case& c : { Case { 119, 90 }, Case { 120, 0 } }) {
        m_log.clear();
        ContinuousUseMonitor& monitor = Make(LanesOf(0, 1));
        ASSERT_EQ(Run(60), (Log { "break@60" }));
        EXPECT_EQ(m_last->Warning->WarnStaySec, 120);
        Clock().advance(std::chrono::seconds(c.waitSec));
        monitor.AnswerWarn(PromptAnswer::Dismissed);
        EXPECT_EQ(monitor.UnbrokenSec(), c.countAfter) << c.waitSec;
        Clock().advance(std::chrono::hours(1));
    }

    // After the break was taken the next warning needs a full limit of new use; the first sample after
    // the answer adds nothing.
    Make(LanesOf(0, 1));
    Run(60);
    Clock().advance(std::chrono::seconds(120));
    m_monitor->AnswerWarn(PromptAnswer::Dismissed);
    EXPECT_EQ(Run(60), Log {});
    EXPECT_EQ(Run(30), (Log { "break@60" }));
}

TEST_F(ContinuousUseMonitorTest, WhileTheBreakPageIsOutTheNudgeIsSilentAndStartOverKeepsTheSchedules)
{
    ContinuousUseMonitor& monitor = Make(LanesOf(2, 1));
    EXPECT_EQ(Run(180), (Log { "break@60" })) << "the nudge at 120 s stays silent";
    const int fallback = monitor.Lanes()[1].LaneSchedule.NextAtSec;
    EXPECT_EQ(fallback, 60 + 120 + 30) << "stay (raised to the idle threshold) + 30 s";

    Tick(60); // a break while the page is out
    EXPECT_EQ(monitor.UnbrokenSec(), 0);
    EXPECT_EQ(monitor.Lanes()[1].LaneSchedule.NextAtSec, fallback);
    EXPECT_TRUE(monitor.Lanes()[0].LaneSchedule.Aimed);
    EXPECT_FALSE(monitor.Upcoming()) << "nothing is upcoming while the page is out";

    // Answered after the stay: the break was taken, and the lanes start afresh.
    monitor.AnswerWarn(PromptAnswer::Dismissed);
    EXPECT_FALSE(monitor.Lanes()[1].LaneSchedule.Aimed);
    EXPECT_FALSE(monitor.Lanes()[0].LaneSchedule.Aimed);
    EXPECT_EQ(Run(90), (Log { "break@60" }));
}

TEST_F(ContinuousUseMonitorTest, RetryWarnSoonFiresAgainAtTheNextActiveSample)
{
    ContinuousUseMonitor& monitor = Make(LanesOf(0, 1));
    Run(60);
    monitor.RetryWarnSoon(WarnStyle::FullScreen, 0);
    Tick(4, ActivityState::Idle);
    EXPECT_EQ(m_log.size(), 1U) << "not on an idle sample";
    Tick(4);
    EXPECT_EQ(m_log, (Log { "break@60", "break@60" }));

    monitor.RetryWarnSoon(WarnStyle::FullScreen, 40);
    Use(60, 10);
    EXPECT_EQ(m_log.back(), "break@100");
    EXPECT_EQ(m_log.size(), 3U);
}

TEST_F(ContinuousUseMonitorTest, ADueWarningWaitsForQuietTimeToEnd)
{
    Make(LanesOf(1, 0));
    Run(30);
    Tick(30, ActivityState::Active, 0, QStringLiteral("Zoom.exe")); // 60 s, in a call
    EXPECT_TRUE(m_log.empty());
    // Quiet time holds up to and including 120 s after the call was last in front.
    EXPECT_EQ(Run(120), Log {});
    EXPECT_EQ(Run(30), (Log { "nudge@210" }));
}

TEST_F(ContinuousUseMonitorTest, LoweringTheLimitHoldsTwoMinutesThenWaitsForTheNextBoundary)
{
    struct Case {
        int newThresholdMin;
        int firesAt;
    };
    const Case cases[] = {
        // Every 5 minutes from 5 minutes: 600 has passed, so the next boundary above 630 is 900.
        { 5, 900 },
        // Due at 660, within the two minutes after the change: it waits for the first sample after them.
        { 11, 720 },
    };
    for (const Case& c : cases) {
        m_log.clear();
        ContinuousUseMonitor& monitor = Make(LanesOf(30, 0));
        Run(600);
        ASSERT_EQ(monitor.UnbrokenSec(), 600);
        Save(SettingKeys::ContinuousUseConfig, LanesOf(c.newThresholdMin, 0));
        monitor.Reload();
        EXPECT_EQ(Run(c.firesAt - 600 - 30), Log {}) << c.newThresholdMin;
        EXPECT_EQ(Run(30), (Log { "nudge@" + std::to_string(c.firesAt) })) << c.newThresholdMin;
        Clock().advance(std::chrono::hours(1));
    }

    // Reloading the same settings changes nothing.
    m_log.clear();
    ContinuousUseMonitor& monitor = Make(LanesOf(1, 0));
    Run(30);
    monitor.Reload();
    EXPECT_EQ(Run(30), (Log { "nudge@60" }));
}

// The hold after a change runs from the change: with the clock set back three hours afterwards, the
// lowered limit's next boundary comes as it would without the set back.
TEST_F(ContinuousUseMonitorTest, TheHoldAfterAChangeEndsWhenTheClockIsSetBack)
{
    ContinuousUseMonitor& monitor = Make(LanesOf(30, 0));
    Run(600);
    Save(SettingKeys::ContinuousUseConfig, LanesOf(5, 0));
    monitor.Reload();
    Clock().advance(-std::chrono::hours(3));
    EXPECT_EQ(Run(300), Log {});
    EXPECT_EQ(Run(30), (Log { "nudge@900" }));
}

TEST_F(ContinuousUseMonitorTest, SnoozesOfTheBreakPageAreCountedPerStretchAndTheNudgesPerDay)
{
    ContinuousUseConfig config = LanesOf(1, 1);
    config.Nudge.Warning.WarnSnooze = SnoozeConfig(true, 5, 1);
    config.FullScreen.Warning.WarnSnooze = SnoozeConfig(true, 5, 1);
    Snooze().Spend(QStringLiteral("session.nudge"));
    ContinuousUseMonitor& monitor = Make(config);

    std::vector<int> breakRemaining;
    std::vector<int> nudgeRemaining;
    const Subscription offers = monitor.WarnDue.subscribeScoped([&](const ContinuousUseWarn& warn) {
        (warn.Warning->WarnStyle == WarnStyle::FullScreen ? breakRemaining : nudgeRemaining)
            .push_back(warn.Snooze.Remaining);
    });

    Run(60);
    monitor.AnswerWarn(PromptAnswer::Snoozed); // snoozed for min(5, repeat 2) minutes
    Run(120);
    monitor.AnswerWarn(PromptAnswer::Dismissed);
    Tick(60); // a break: a new stretch
    Run(60);
    EXPECT_EQ(breakRemaining, (std::vector<int> { 1, 0, 1 }));
    EXPECT_EQ(nudgeRemaining, (std::vector<int> { 0, 0, 0 })) << "the nudge's one snooze of the day is spent";
    EXPECT_EQ(Snooze().Offer(QStringLiteral("session.warn"), SnoozeConfig(true, 5, 1), 5).Remaining, 1)
        << "the break page does not spend from the day's count";
}

TEST_F(ContinuousUseMonitorTest, UpcomingNamesTheNearerLane)
{
    ContinuousUseMonitor& monitor = Make(LanesOf(15, 30));
    Run(600);
    const UpcomingMoment nudge { .Kind = UpcomingKind::Warning, .DoneSec = 600, .SpanSec = 900 };
    EXPECT_EQ(monitor.NudgeUpcoming(), nudge);
    EXPECT_EQ(monitor.BreakUpcoming(), (UpcomingMoment { .DoneSec = 600, .SpanSec = 1800 }));
    EXPECT_EQ(monitor.Upcoming(), nudge);
    EXPECT_TRUE(monitor.LimitEnabled());
    EXPECT_EQ(monitor.LimitSec(), 1800);

    Clock().advance(std::chrono::seconds(10));
    EXPECT_EQ(monitor.Upcoming()->DoneSec, 610) << "the live count";

    // The first sample after a 40 s gap adds nothing; the nudge at 900 is then next due at 1800, the same
    // as the break: the nudge wins the tie.
    Run(330);
    EXPECT_EQ(m_log, (Log { "nudge@900" }));
    EXPECT_EQ(monitor.Upcoming(), (UpcomingMoment { .DoneSec = 900, .SpanSec = 1800 }));
    EXPECT_EQ(monitor.Upcoming(), monitor.NudgeUpcoming());
}

} // namespace
} // namespace qv
