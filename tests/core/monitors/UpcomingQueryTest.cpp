#include "upcoming/UpcomingQuery.h"

#include "MonitorFixture.h"
#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "guard/GuardEngine.h"
#include "storage/AlertStore.h"
#include "storage/SettingKeys.h"

#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// The query over a rule engine and the two monitors, fed the same samples.
class UpcomingQueryTest : public testing::MonitorFixture {
protected:
    void Build(bool dailyOn)
    {
        ContinuousUseConfig lanes;
        lanes.Nudge.Enabled = true;
        lanes.FullScreen.Enabled = true;
        Save(SettingKeys::ContinuousUseConfig, lanes);
        DailyUsageTargetConfig daily;
        daily.Enabled = dailyOn;
        Save(SettingKeys::DailyUsageTarget, daily);
        m_alerts = std::make_unique<AlertStore>(Db());
        m_engine = std::make_unique<GuardEngine>(Db(), Guards(), *m_alerts, Events(), Snooze(), Quiet(), Clock(), 0);
        m_continuous = std::make_unique<ContinuousUseMonitor>(Db(), Snooze(), Quiet(), Clock());
        m_daily = std::make_unique<DailyUsageTargetMonitor>(Db(), Snooze(), Quiet(), Clock(), Events(), Guards());
        m_query = std::make_unique<UpcomingQuery>(*m_engine, *m_continuous, *m_daily);
        Feed = [this](const ActivitySample& sample) {
            m_engine->OnSample(sample);
            m_continuous->OnSample(sample);
            m_daily->OnSample(sample);
        };
        SampleNow();
        Use(300, 30);
    }

    void TearDown() override
    {
        Feed = nullptr;
        m_query.reset();
        m_daily.reset();
        m_continuous.reset();
        m_engine.reset();
        m_alerts.reset();
        MonitorFixture::TearDown();
    }

    std::unique_ptr<AlertStore> m_alerts;
    std::unique_ptr<GuardEngine> m_engine;
    std::unique_ptr<ContinuousUseMonitor> m_continuous;
    std::unique_ptr<DailyUsageTargetMonitor> m_daily;
    std::unique_ptr<UpcomingQuery> m_query;
};

TEST_F(UpcomingQueryTest, NamesEachMonitorsNextThreshold)
{
    Build(true);
    struct Case {
        std::optional<UpcomingEvent> event;
        UpcomingSource source;
        const char* name;
        std::optional<UpcomingMoment> moment;
    };
    const Case cases[] = {
        { m_query->DailyLimit(), UpcomingSource::DailyLimit, "Daily limit", m_daily->Upcoming() },
        { m_query->SessionLimit(), UpcomingSource::SessionLimit, "Session limit", m_continuous->Upcoming() },
        { m_query->SessionNudge(), UpcomingSource::SessionLimit, "Nudge", m_continuous->NudgeUpcoming() },
        { m_query->SessionBreak(), UpcomingSource::SessionLimit, "Break", m_continuous->BreakUpcoming() },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.event) << c.name;
        ASSERT_TRUE(c.moment) << c.name;
        EXPECT_EQ(c.event->Source, c.source) << c.name;
        EXPECT_EQ(c.event->Name, QString::fromLatin1(c.name));
        EXPECT_EQ(c.event->Moment, *c.moment) << c.name;
        EXPECT_FALSE(c.event->RuleId);
        EXPECT_FALSE(c.event->ClockTime);
    }
    EXPECT_EQ(
        m_query->DailyLimit()->Moment, (UpcomingMoment { .DoneSec = 300, .SpanSec = 4 * 3600, .ThenAtSec = 6 * 3600 }));
    EXPECT_EQ(m_query->SessionLimit()->Moment, (UpcomingMoment { .DoneSec = 300, .SpanSec = 15 * 60 }));
    EXPECT_TRUE(m_query->BlockedRuleIds().empty());
}

TEST_F(UpcomingQueryTest, ATargetWithoutAThresholdGivesNoEntry)
{
    Build(false);
    EXPECT_FALSE(m_query->DailyLimit());
    EXPECT_TRUE(m_query->SessionLimit());
}

TEST_F(UpcomingQueryTest, EverythingIsEmptyWhileTheRulesArePaused)
{
    Build(true);
    m_engine->QuickDisable(5);
    Use(60, 30);
    EXPECT_TRUE(m_query->RuleUpcoming().empty());
    EXPECT_TRUE(m_query->BlockedRuleIds().empty());
    EXPECT_FALSE(m_query->DailyLimit());
    EXPECT_FALSE(m_query->SessionLimit());
    EXPECT_FALSE(m_query->SessionNudge());
    EXPECT_FALSE(m_query->SessionBreak());
    EXPECT_TRUE(m_daily->Upcoming()) << "the monitors keep counting";

    m_engine->CancelQuickDisable();
    EXPECT_TRUE(m_query->DailyLimit());
}

} // namespace
} // namespace qv
