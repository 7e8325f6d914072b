#pragma once

#include "app/services/ServicesFixture.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/SessionQuery.h"
#include "reporting/UsageHistory.h"
#include "services/NavigateMessage.h"
#include "services/OpenRuleMessage.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <QCoreApplication>
#include <QFuture>
#include <QStringList>
#include <memory>

namespace qv::testing {

// Counts the report queries the usage page makes, passing them on to the real query.
class CountingQuery final : public IComputerUsageQuery {
public:
    explicit CountingQuery(IComputerUsageQuery& inner)
        : m_inner(inner)
    {
    }
    DayUsageReport Day(std::optional<QDate> day, UsageFilter filter) override
    {
        ++Days;
        return m_inner.Day(day, filter);
    }
    std::optional<int> SameTimeYesterdaySec() override { return m_inner.SameTimeYesterdaySec(); }
    PeriodUsageReport Period(
        UsagePeriod period, std::optional<QDate> anchor, UsageFilter filter, std::optional<UsageItem> pick) override
    {
        ++Periods;
        return m_inner.Period(period, anchor, filter, pick);
    }
    TrendReport Trend() override { return m_inner.Trend(); }

    int Days = 0;
    int Periods = 0;

private:
    IComputerUsageQuery& m_inner;
};

// The usage screens over the running engines on the manual clock (Monday 11 March 2024, 10:00 Berlin).
class UsageScreensTest : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        m_history = std::make_unique<UsageHistory>(Events(), Guards(), Clock());
        m_query = std::make_unique<ComputerUsageQuery>(*m_history);
        m_counting = std::make_unique<CountingQuery>(*m_query);
        m_sessions = std::make_unique<SessionQuery>(Events(), Guards(), Clock());
        m_upcoming = std::make_unique<UpcomingQuery>(Engine(), ContinuousUse(), DailyTarget());
        m_screenTime = std::make_unique<ScreenTimeTodayViewModel>(*m_counting, *m_history, DailyTarget());
        m_session = std::make_unique<CurrentSessionViewModel>(*m_sessions, ContinuousUse(), &Messages());
        m_navigations = std::make_unique<QObject>();
        Messages().Register<NavigateMessage>(
            m_navigations.get(), [this](QObject*, const NavigateMessage& m) { Sent.append(m.Page); });
        Messages().Register<OpenRuleMessage>(m_navigations.get(), [this](QObject*, const OpenRuleMessage& m) {
            Sent.append(QStringLiteral("rule ") + QString::number(m.RuleId));
        });
    }

    void TearDown() override
    {
        m_navigations.reset();
        m_session.reset();
        m_screenTime.reset();
        m_upcoming.reset();
        m_sessions.reset();
        m_counting.reset();
        m_query.reset();
        m_history.reset();
        ServicesFixture::TearDown();
    }

    // Finished use of an app at a local time of a day.
    void UseAt(QDate day, QTime at, int seconds, const char* app = "firefox.exe")
    {
        StoreUse(QDateTime(day, at, Berlin()).toSecsSinceEpoch(), seconds, QString::fromLatin1(app));
    }

    void SetDailyTarget(std::optional<int> minutes)
    {
        DailyUsageTargetConfig config;
        config.Enabled = minutes.has_value();
        config.WarnRestrict.RestrictEnabled = true;
        config.WarnRestrict.RestrictAfterMinutes = minutes.value_or(60);
        Settings().SetDailyUsageTarget(config);
        Settings().ApplyRuntime();
    }

    static QDate Today() { return { 2024, 3, 11 }; }

    CountingQuery& Query() { return *m_counting; }
    ScreenTimeTodayViewModel& ScreenTime() { return *m_screenTime; }
    CurrentSessionViewModel& Session() { return *m_session; }
    UpcomingQuery& Upcoming() { return *m_upcoming; }
    UsageHistory& History() { return *m_history; }

    // Lets the event loop run until the action is done.
    static void Finish(QFuture<void> future)
    {
        for (int round = 0; round < 1000 && !future.isFinished(); ++round) {
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(future.isFinished());
    }

    QStringList Sent;

private:
    std::unique_ptr<UsageHistory> m_history;
    std::unique_ptr<ComputerUsageQuery> m_query;
    std::unique_ptr<CountingQuery> m_counting;
    std::unique_ptr<SessionQuery> m_sessions;
    std::unique_ptr<UpcomingQuery> m_upcoming;
    std::unique_ptr<ScreenTimeTodayViewModel> m_screenTime;
    std::unique_ptr<CurrentSessionViewModel> m_session;
    std::unique_ptr<QObject> m_navigations;
};

} // namespace qv::testing
