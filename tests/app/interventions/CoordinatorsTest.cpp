#include "CoordinatorFixture.h"
#include "alarms/AlarmList.h"
#include "app/viewmodels/LogCapture.h"
#include "guard/GuardGroup.h"
#include "storage/SettingKeys.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

const SnoozeOffer kOffer { .Enabled = true, .Minutes = 5, .Remaining = 1 };

// The coordinators with the capturing presenter: what reaches the presenter, and when.
class CoordinatorsTest : public testing::CoordinatorFixture {
protected:
    void SetUp() override
    {
        CoordinatorFixture::SetUp();
        Wire(true);
    }

    void SaveAlarm(const QString& id)
    {
        AlarmConfig alarm;
        alarm.Id = id;
        Settings().SetAlarms(AlarmList { .Alarms = { alarm } });
    }

    AlarmPrompt Ring(const QString& id) const
    {
        return AlarmPrompt { .AlarmId = id, .Message = QStringLiteral("Bedtime"), .Time = QTime(22, 0) };
    }
};

TEST_F(CoordinatorsTest, WhileRulesArePausedTheMonitorsAlertsAreHandedBack)
{
    SaveAlarm(QStringLiteral("a1"));
    DailyUsageTargetConfig target;
    target.Enabled = true;
    Settings().SetDailyUsageTarget(target);
    Settings().ApplyRuntime();
    Engine().QuickDisable(15);
    ASSERT_TRUE(Engine().DisabledUntil().has_value());

    ContinuousUse().WarnDue.raise(ContinuousUseWarn { .Warning = std::make_shared<GroupConfig>() });
    DailyTarget().WarnDue.raise(DailyTargetWarn { .UsedSecToday = 100 });
    DailyTarget().BlockDue.raise(DailyTargetBlock { .UsedSecToday = 100 });
    Alarms().WarnDue.raise(Ring(QStringLiteral("a1")));
    Alarms().BlockDue.raise(Ring(QStringLiteral("a1")));
    Alarms().BlockSoon.raise(Ring(QStringLiteral("a1")));
    EXPECT_TRUE(Captured().Requests.empty());

    // The pause over, the same events come through.
    Engine().CancelQuickDisable();
    Dispatcher.RunAll();
    DailyTarget().BlockDue.raise(DailyTargetBlock { .UsedSecToday = 100 });
    Alarms().BlockSoon.raise(Ring(QStringLiteral("a1")));
    EXPECT_EQ(Captured().Requests.size(), 2U);
}

TEST_F(CoordinatorsTest, AnAlarmDeletedMeanwhileIsDroppedButItsNoticeIsNot)
{
    SaveAlarm(QStringLiteral("kept"));
    Alarms().WarnDue.raise(Ring(QStringLiteral("gone")));
    Alarms().BlockDue.raise(Ring(QStringLiteral("gone")));
    EXPECT_TRUE(Captured().Requests.empty());
    Alarms().BlockSoon.raise(Ring(QStringLiteral("gone")));
    Alarms().WarnDue.raise(Ring(QStringLiteral("kept")));
    ASSERT_EQ(Captured().Requests.size(), 2U);
    EXPECT_EQ(Captured().Requests[0]->SourceId, QStringLiteral("alarm:gone:notice"));
    EXPECT_EQ(Captured().Requests[1]->SourceId, QStringLiteral("alarm:kept:warn"));
}

TEST_F(CoordinatorsTest, TheDailyTargetTextsUseTheSettingsAtTheMomentOfTheAlert)
{
    DailyUsageTargetConfig target;
    target.Enabled = true;
    target.WarnRestrict.WarnStyle = WarnStyle::FullScreen;
    target.WarnRestrict.SetWarnAfterMin(60);
    target.WarnRestrict.RestrictAfterMinutes = 90;
    Settings().SetDailyUsageTarget(target);
    DailyTarget().WarnDue.raise(DailyTargetWarn { .UsedSecToday = 3600 });
    DailyTarget().BlockDue.raise(DailyTargetBlock { .UsedSecToday = 5400 });
    target.WarnRestrict.SetWarnAfterMin(120);
    target.WarnRestrict.RestrictAfterMinutes = 150;
    Settings().SetDailyUsageTarget(target);
    DailyTarget().WarnDue.raise(DailyTargetWarn { .UsedSecToday = 7200 });
    DailyTarget().BlockDue.raise(DailyTargetBlock { .UsedSecToday = 9000 });
    ASSERT_EQ(Captured().Requests.size(), 4U);
    EXPECT_EQ(Captured().Requests[0]->Reason, QStringLiteral("Over your 1h 00m daily limit"));
    EXPECT_EQ(Captured().Requests[1]->Detail, QStringLiteral("hard cap 1h 30m  ·  1h 30m today"));
    EXPECT_EQ(Captured().Requests[2]->Reason, QStringLiteral("Over your 2h 00m daily limit"));
    EXPECT_EQ(Captured().Requests[3]->Detail, QStringLiteral("hard cap 2h 30m  ·  2h 30m today"));
}

TEST_F(CoordinatorsTest, TheDailyTargetTextsReadStoredMinutesWithinTheirRange)
{
    // 35,791,395 minutes is the smallest number whose seconds no longer fit an int.
    DailyUsageTargetConfig target;
    target.Enabled = true;
    target.WarnRestrict.WarnStyle = WarnStyle::FullScreen;
    target.WarnRestrict.SetWarnAfterMin(35'791'395);
    target.WarnRestrict.RestrictAfterMinutes = 35'791'395;
    Settings().SetDailyUsageTarget(target);
    DailyTarget().WarnDue.raise(DailyTargetWarn { .UsedSecToday = 3600 });
    DailyTarget().BlockDue.raise(DailyTargetBlock { .UsedSecToday = 5400 });
    ASSERT_EQ(Captured().Requests.size(), 2U);
    EXPECT_EQ(Captured().Requests[0]->Reason, QStringLiteral("Over your 24h 00m daily limit"));
    EXPECT_EQ(Captured().Requests[1]->Detail, QStringLiteral("hard cap 24h 00m  ·  1h 30m today"));
}

TEST_F(CoordinatorsTest, TheMonitorsAwayEventsTakeTheLiveAlertDown)
{
    DailyTarget().ScreenAway.raise();
    Alarms().ScreenAway.raise();
    DailyTarget().SteppedAway.raise();
    Alarms().SteppedAway.raise();
    EXPECT_EQ(Captured().Withdrawn, 2);
    EXPECT_EQ(Captured().SteppedAway, 2);
}

TEST_F(CoordinatorsTest, TheRuleEnginesEventsArePostedToTheUiThread)
{
    test::LogCapture log;
    int stats = 0;
    QObject recipient;
    Messages().Register<StatsChangedMessage>(&recipient, [&stats](QObject*, const StatsChangedMessage&) { ++stats; });
    auto group = std::make_shared<GuardGroup>();
    group->Id = 3;
    group->Name = QStringLiteral("Games %1");
    group->Config.WarnStyle = WarnStyle::FullScreen;
    group->Config.WarnStaySec = 60;

    Engine().OverusedRaised.raise(OveruseWarning { .Group = group, .UsedSecToday = 1234 });
    Engine().StatsChanged.raise();
    EXPECT_TRUE(Captured().Requests.empty());
    EXPECT_EQ(stats, 0);
    Dispatcher.RunAll();
    EXPECT_EQ(Captured().Requests.size(), 1U);
    EXPECT_EQ(stats, 1);
    EXPECT_TRUE(log.text().contains(
        QStringLiteral("INFO overuse warning for group 3 'Games %1': 1234s used today, stay 60s\r\n")))
        << log.text().toStdString();
}

TEST_F(CoordinatorsTest, AfterDisposeNothingReachesThePresenter)
{
    Engine().OverusedRaised.raise(OveruseWarning { .Group = std::make_shared<GuardGroup>() });
    DisposeCoordinators();
    Dispatcher.RunAll();
    ContinuousUse().WarnDue.raise(ContinuousUseWarn {});
    DailyTarget().BlockDue.raise(DailyTargetBlock {});
    Alarms().BlockSoon.raise(Ring(QStringLiteral("a")));
    EXPECT_TRUE(Captured().Requests.empty());
    EXPECT_TRUE(SampleHandlers.Empty());
}

// The real presenter and monitors on the manual clock, fed sample by sample as the monitoring host does.
class CoordinatorFlowTest : public testing::CoordinatorFixture {
protected:
    void SetUp() override
    {
        CoordinatorFixture::SetUp();
        Wire(false);
        SetLocal(QDate(2024, 3, 11), QTime(13, 0));
    }
};

TEST_F(CoordinatorFlowTest, ADailyTargetBlockDueDuringThePauseOpensWhenThePauseEnds)
{
    // Six hours of use since 05:00 and a minute more: the starter target's block (6 h) is due.
    StoreUse(QDateTime(QDate(2024, 3, 11), QTime(5, 0), Berlin()).toSecsSinceEpoch(), 6 * 3600 + 60);
    DailyUsageTargetConfig target;
    target.Enabled = true;
    target.WarnRestrict = DailyUsageTargetConfig::DailyStarter();
    Settings().SetDailyUsageTarget(target);
    Settings().ApplyRuntime();
    Engine().QuickDisable(15);

    Use(10 * 60, 30);
    EXPECT_TRUE(Windows.Shown.empty());
    EXPECT_TRUE(Toasts.Toasts.empty());

    Use(6 * 60, 30);
    ASSERT_EQ(Prompts.Made.size(), 1U);
    const testing::FakePrompt& page = *Prompts.Made.front();
    EXPECT_EQ(page.Setup.GroupId, -1005);
    EXPECT_TRUE(page.Setup.Reason.startsWith(QStringLiteral("Daily limit reached"))) << page.Setup.Reason.toStdString();
    EXPECT_FALSE(page.Setup.ShakeAllowed);
    EXPECT_FALSE(page.Setup.ClosesItself);
    EXPECT_EQ(page.Setup.StaySec, 30);
    EXPECT_EQ(page.Setup.TargetWindowId, kWindow);
    ASSERT_FALSE(AlertLog.Entries.empty());
    EXPECT_EQ(AlertLog.Entries.back().Kind, AlertKind::Block);
    EXPECT_EQ(AlertLog.Entries.back().Source, QStringLiteral("Daily limit"));

    // The answer reaches the monitor: a dismissed block comes back 15 s later while the use goes on.
    Prompts.Made.front()->Answer(PromptAnswer::Dismissed);
    Use(10, 10);
    EXPECT_EQ(Prompts.Made.size(), 1U);
    Use(20, 10);
    ASSERT_EQ(Prompts.Made.size(), 2U);
    EXPECT_EQ(Prompts.Made.back()->Setup.GroupId, -1006);
}

TEST_F(CoordinatorFlowTest, ASessionBreakWarningRefusedByTheWindowComesBackAtTheNextSample)
{
    ContinuousUseConfig config = Settings().ContinuousUse();
    ASSERT_FALSE(ContinuousUse().LimitEnabled());
    config.FullScreen.Enabled = true;
    config.FullScreen.ThresholdMin = 20;
    config.Fit(Settings().IdleThresholdSec());
    Settings().SetContinuousUse(config);
    Settings().ApplyRuntime();
    ASSERT_TRUE(ContinuousUse().LimitEnabled());
    Windows.Mode = testing::FakeWindowService::PromptMode::Refuse;
    ASSERT_EQ(ContinuousUse().LimitSec(), 20 * 60);
    Use(ContinuousUse().LimitSec() + 180, 10);
    ASSERT_GE(Windows.Shown.size(), 2U) << "each refusal re-arms the warning for the next sample";
    Windows.Mode = testing::FakeWindowService::PromptMode::Show;
    const std::size_t refused = Windows.Shown.size();
    Use(20, 10);
    ASSERT_GT(Windows.Shown.size(), refused);
    EXPECT_TRUE(AlertLog.Entries.back().Message.contains(QStringLiteral("nonstop, past your")));
}

} // namespace
} // namespace qv
