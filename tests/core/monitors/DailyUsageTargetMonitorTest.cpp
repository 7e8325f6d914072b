#include "continuity/DailyUsageTargetMonitor.h"

#include "MonitorFixture.h"
#include "storage/SettingKeys.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

using Log = std::vector<std::string>;

DailyUsageTargetConfig Target(bool enabled, WarnStyle style = WarnStyle::Toast)
{
    DailyUsageTargetConfig config;
    config.Enabled = enabled;
    config.WarnRestrict.WarnStyle = style;
    return config;
}

// The starter target (a toast after 4 h, every 10 min, a block at 6 h) over a day whose earlier use is
// stored from 05:00; samples come every 30 s from 12:00. Events are kept as "warn@<used>", "block@<used>",
// "away" and "stepped".
class DailyUsageTargetMonitorTest : public testing::MonitorFixture {
protected:
    static constexpr int kWarnSec = 4 * 3600;
    static constexpr int kBlockSec = 6 * 3600;

    void SetUp() override
    {
        MonitorFixture::SetUp();
        DayOfCase(0);
    }

    // A monitor over the stored config on the clock's day, with that much use stored from 05:00 on; its
    // first sample is taken at once.
    DailyUsageTargetMonitor& Make(const DailyUsageTargetConfig& config, int earlierUseSec)
    {
        if (earlierUseSec > 0) {
            const QDate today = Now().toTimeZone(Berlin()).date();
            StoreUse(QDateTime(today, QTime(5, 0), Berlin()).toSecsSinceEpoch(), earlierUseSec);
        }
        m_subs.clear();
        Save(SettingKeys::DailyUsageTarget, config);
        m_monitor = std::make_unique<DailyUsageTargetMonitor>(Db(), Snooze(), Quiet(), Clock(), Events(), Guards());
        m_subs.push_back(m_monitor->WarnDue.subscribeScoped([this](const DailyTargetWarn& w) {
            m_log.push_back("warn@" + std::to_string(w.UsedSecToday));
            m_lastWarn = w;
        }));
        m_subs.push_back(m_monitor->BlockDue.subscribeScoped([this](const DailyTargetBlock& b) {
            m_log.push_back("block@" + std::to_string(b.UsedSecToday));
            m_lastBlock = b;
        }));
        m_subs.push_back(m_monitor->ScreenAway.subscribeScoped([this] { m_log.push_back("away"); }));
        m_subs.push_back(m_monitor->SteppedAway.subscribeScoped([this] { m_log.push_back("stepped"); }));
        Feed = [this](const ActivitySample& sample) { m_monitor->OnSample(sample); };
        SampleNow();
        return *m_monitor;
    }

    void TearDown() override
    {
        Feed = nullptr;
        m_subs.clear();
        m_monitor.reset();
        MonitorFixture::TearDown();
    }

    // Cases of a table run on days of their own (the counts and snoozes belong to a usage day).
    void DayOfCase(int index) { SetLocal(QDate(2024, 3, 11).addDays(2 * index), QTime(12, 0)); }

    // Samples 30 s apart for `seconds`; returns what was raised.
    Log Run(int seconds)
    {
        const std::size_t before = m_log.size();
        Use(seconds, 30);
        return Since(before);
    }
    Log Step(int step, ActivityState state = ActivityState::Active, int inputIdle = 0,
        const QString& app = QStringLiteral("code.exe"))
    {
        const std::size_t before = m_log.size();
        Tick(step, state, inputIdle, app);
        return Since(before);
    }
    Log Since(std::size_t before) const { return { m_log.begin() + std::ptrdiff_t(before), m_log.end() }; }

    std::unique_ptr<DailyUsageTargetMonitor> m_monitor;
    std::vector<Subscription> m_subs;
    Log m_log;
    std::optional<DailyTargetWarn> m_lastWarn;
    std::optional<DailyTargetBlock> m_lastBlock;
};

TEST_F(DailyUsageTargetMonitorTest, WarnsAtFourHoursThenEveryTenMinutesAndBlocksAtSix)
{
    struct Case {
        int earlierSec;
        int runSec;
        Log expected;
    };
    const Case cases[] = {
        { kWarnSec - 60, 1260, { "warn@14400", "warn@15000", "warn@15600" } },
        { kBlockSec - 60, 60, { "warn@21600", "block@21600" } },
        { 3600, 600, {} },
    };
    int index = 0;
    for (const Case& c : cases) {
        DayOfCase(index++);
        DailyUsageTargetMonitor& monitor = Make(Target(true), c.earlierSec);
        EXPECT_EQ(Run(c.runSec), c.expected) << c.earlierSec;
        EXPECT_EQ(monitor.LimitMinutes(), 360);
    }
}

TEST_F(DailyUsageTargetMonitorTest, FirstSampleAndZeroGapEvaluateNothingAndARestartWaitsForTheNextBoundary)
{
    Make(Target(true), kWarnSec + 10);
    EXPECT_EQ(Step(0), Log {});
    EXPECT_EQ(Run(570), Log {}) << "4 h has passed before the start: the next boundary is 4 h 10 min";
    EXPECT_EQ(Run(30), (Log { "warn@15010" }));
    EXPECT_EQ(m_lastWarn->WindowId, kWindow);
}

TEST_F(DailyUsageTargetMonitorTest, SwitchedOnPastTheTargetBlocksAfterTwoMinutes)
{
    DailyUsageTargetMonitor& monitor = Make(Target(false), kBlockSec + 600);
    EXPECT_EQ(Run(60), Log {});
    EXPECT_FALSE(monitor.Enabled());
    EXPECT_FALSE(monitor.LimitMinutes());

    Save(SettingKeys::DailyUsageTarget, Target(true));
    monitor.Reload();
    EXPECT_EQ(Run(90), Log {});
    EXPECT_EQ(Run(30), (Log { "block@22380" })) << "the first sample two minutes after the change";
}

TEST_F(DailyUsageTargetMonitorTest, SteppingAwayTakesAFullScreenWarningDownUntilTheUserIsBack)
{
    struct Case {
        const char* what;
        int step;
        ActivityState state;
        int inputIdle;
    };
    const Case cases[] = {
        { "a gap above 120 s", 121, ActivityState::Active, 0 },
        { "an idle sample", 30, ActivityState::Idle, 0 },
        { "input idle at the threshold", 30, ActivityState::Active, 120 },
    };
    int index = 0;
    for (const Case& c : cases) {
        DayOfCase(index++);
        Make(Target(true, WarnStyle::FullScreen), kWarnSec - 60);
        ASSERT_EQ(Run(60), (Log { "warn@14400" })) << c.what;
        EXPECT_EQ(Step(c.step, c.state, c.inputIdle), (Log { "stepped" })) << c.what;
        const Log back = Run(30);
        ASSERT_EQ(back.size(), 1U) << c.what;
        EXPECT_EQ(back.front().rfind("warn@", 0), 0U) << c.what;
        EXPECT_EQ(Step(121), (Log { "stepped" })) << c.what;
    }

    // A toast never counts as showing.
    DayOfCase(index);
    Make(Target(true), kWarnSec - 60);
    ASSERT_EQ(Run(60), (Log { "warn@14400" }));
    EXPECT_EQ(Step(30, ActivityState::Idle), Log {});
}

TEST_F(DailyUsageTargetMonitorTest, AnsweredBlocksReturnAndQuietTimeHoldsOnlyTheFirst)
{
    DailyUsageTargetConfig config = Target(true);
    config.WarnRestrict.WarnEnabled = false;
    config.WarnRestrict.RestrictSnooze = SnoozeConfig(true, 2, 1);
    DailyUsageTargetMonitor& monitor = Make(config, kBlockSec - 30);

    // Due while a call is in front: held until quiet time ends.
    EXPECT_EQ(Step(30, ActivityState::Active, 0, QStringLiteral("Zoom.exe")), Log {});
    EXPECT_EQ(Run(120), Log {}); // quiet time holds up to 120 s after the call was last in front
    EXPECT_EQ(Run(30), (Log { "block@21690" }));
    EXPECT_EQ(m_lastBlock->Snooze, (SnoozeOffer { .Enabled = true, .Minutes = 2, .Remaining = 1 }));

    // Dismissed: back 15 s later, even in a call.
    monitor.AnswerBlock(PromptAnswer::Dismissed);
    EXPECT_EQ(Step(10, ActivityState::Active, 0, QStringLiteral("Zoom.exe")), Log {});
    EXPECT_EQ(Step(10, ActivityState::Active, 0, QStringLiteral("Zoom.exe")), (Log { "block@21700" }));

    // Snoozed for 2 minutes; the day's snooze of "daily.block" is spent.
    monitor.AnswerBlock(PromptAnswer::Snoozed);
    EXPECT_TRUE(monitor.Upcoming()) << "a put-off block is upcoming";
    EXPECT_EQ(Run(90), Log {});
    EXPECT_EQ(Run(30), (Log { "block@21790" }));
    EXPECT_EQ(m_lastBlock->Snooze.Remaining, 0);
    EXPECT_FALSE(monitor.Upcoming()) << "blocked and not put off";

    // Not shown: back that many seconds of time later.
    monitor.RetryBlockSoon(60);
    EXPECT_EQ(Run(30), Log {});
    EXPECT_EQ(Run(30), (Log { "block@21850" }));
}

TEST_F(DailyUsageTargetMonitorTest, ANewUsageDayTakesTheBlockAwayAndCountsItsOwnUse)
{
    DailyUsageTargetMonitor& monitor = Make(Target(true), kBlockSec - 60);
    ASSERT_EQ(Run(60), (Log { "warn@21600", "block@21600" }));
    SetLocal(QDate(2024, 3, 12), QTime(5, 0, 30));
    EXPECT_EQ(Step(0), (Log { "away" }));
    EXPECT_EQ(Run(60), Log {});
    const auto next = monitor.Upcoming();
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, (UpcomingMoment { .DoneSec = 60, .SpanSec = kWarnSec, .ThenAtSec = kBlockSec }));
}

// The coordinator answers or retries an alert of the finished day after the roll took it down (the
// withdrawn block comes back as "not shown"): the new day starts as if it had never come.
TEST_F(DailyUsageTargetMonitorTest, AnswersAndRetriesAfterTheDayRollChangeNothingOnTheNewDay)
{
    struct Case {
        const char* what;
        std::function<void(DailyUsageTargetMonitor&)> act;
    };
    const Case cases[] = {
        { "block not shown", [](DailyUsageTargetMonitor& m) { m.RetryBlockSoon(0); } },
        { "block dismissed", [](DailyUsageTargetMonitor& m) { m.AnswerBlock(PromptAnswer::Dismissed); } },
        { "warning not shown", [](DailyUsageTargetMonitor& m) { m.RetryWarnSoon(0); } },
        { "warning dismissed", [](DailyUsageTargetMonitor& m) { m.AnswerWarn(PromptAnswer::Dismissed); } },
    };
    int index = 0;
    for (const Case& c : cases) {
        DayOfCase(index++);
        const QDate today = Now().toTimeZone(Berlin()).date();
        DailyUsageTargetMonitor& monitor = Make(Target(true), kBlockSec - 60);
        ASSERT_EQ(Run(60), (Log { "warn@21600", "block@21600" })) << c.what;
        SetLocal(today.addDays(1), QTime(5, 0, 30));
        ASSERT_EQ(Step(0), (Log { "away" })) << c.what;
        c.act(monitor);
        EXPECT_EQ(Run(60), Log {}) << c.what;
        EXPECT_EQ(monitor.Upcoming(), (UpcomingMoment { .DoneSec = 60, .SpanSec = kWarnSec, .ThenAtSec = kBlockSec }))
            << c.what;
    }
}

// The sample is stamped before the snooze was taken but judged after it: no clock change, the snooze
// runs its two minutes.
TEST_F(DailyUsageTargetMonitorTest, ASampleJudgedAfterASnoozeTakenMeanwhileDoesNotEndIt)
{
    DailyUsageTargetConfig config = Target(true);
    config.WarnRestrict.RestrictSnooze = SnoozeConfig(true, 2, 1);
    DailyUsageTargetMonitor& monitor = Make(config, kBlockSec);
    ASSERT_EQ(Run(30), (Log { "block@21630" }));
    const QDateTime stamp = Now().addSecs(30);
    Clock().advance(std::chrono::seconds(31));
    monitor.AnswerBlock(PromptAnswer::Snoozed);
    const std::size_t before = m_log.size();
    monitor.OnSample(ActivitySample { .At = stamp,
        .Foreground = ForegroundInfo { .WindowId = kWindow, .ProcessId = 10, .App = QStringLiteral("code.exe") },
        .State = ActivityState::Active });
    EXPECT_EQ(Since(before), Log {});
    EXPECT_EQ(Run(90), Log {});
    EXPECT_EQ(Run(30), (Log { "block@21781" }));
}

// The hold after a change runs from the change: setting the clock back three hours afterwards does
// not give three hours past the target without the block.
TEST_F(DailyUsageTargetMonitorTest, TheHoldAfterAChangeEndsWhenTheClockIsSetBack)
{
    const QDate today = Now().toTimeZone(Berlin()).date();
    SetLocal(today, QTime(20, 0));
    DailyUsageTargetMonitor& monitor = Make(Target(false), kBlockSec + 600);
    Save(SettingKeys::DailyUsageTarget, Target(true));
    monitor.Reload();
    SetLocal(today, QTime(17, 0));
    EXPECT_EQ(Run(60), (Log { "block@22230" }));
}

TEST_F(DailyUsageTargetMonitorTest, SettingsChangesTakeDownWhatTheyNoLongerCallFor)
{
    struct Case {
        const char* what;
        bool enabled;
        bool restrict;
        bool away;
    };
    const Case cases[] = {
        { "target off", false, true, true },
        { "block off", true, false, true },
        { "the target moved", true, true, false },
    };
    int index = 0;
    for (const Case& c : cases) {
        DayOfCase(index++);
        DailyUsageTargetMonitor& monitor = Make(Target(true), kBlockSec - 60);
        ASSERT_EQ(Run(60), (Log { "warn@21600", "block@21600" }));
        DailyUsageTargetConfig changed = Target(c.enabled);
        changed.WarnRestrict.RestrictEnabled = c.restrict;
        changed.WarnRestrict.RestrictAfterMinutes = 400;
        Save(SettingKeys::DailyUsageTarget, changed);
        const std::size_t before = m_log.size();
        monitor.Reload();
        EXPECT_EQ(Since(before), c.away ? Log { "away" } : Log {}) << c.what;
    }
}

} // namespace
} // namespace qv
