#include "PageWindow.h"
#include "app/limits/LimitsFixture.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/SessionQuery.h"
#include "reporting/UsageHistory.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/limits/ContinuousUsePageViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

// The time-limits page over its real view model, the shared live figures and the engines on the
// manual clock.
class ContinuousUsePageTest : public LimitsFixture {
protected:
    void SetUp() override
    {
        LimitsFixture::SetUp();
        PageWindow::Warnings().clear();
        m_history = std::make_unique<UsageHistory>(Events(), Guards(), Clock());
        m_query = std::make_unique<ComputerUsageQuery>(*m_history);
        m_sessions = std::make_unique<SessionQuery>(Events(), Guards(), Clock());
        m_upcoming = std::make_unique<UpcomingQuery>(Engine(), ContinuousUse(), DailyTarget());
        m_screenTime = std::make_unique<ScreenTimeTodayViewModel>(*m_query, *m_history, DailyTarget());
        m_session = std::make_unique<CurrentSessionViewModel>(*m_sessions, ContinuousUse(), &Messages());
    }

    void TearDown() override
    {
        m_window.reset();
        m_page.reset();
        m_session.reset();
        m_screenTime.reset();
        m_upcoming.reset();
        m_sessions.reset();
        m_query.reset();
        m_history.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        LimitsFixture::TearDown();
    }

    ContinuousUsePageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<ContinuousUsePageViewModel>(
                Flaky(), *m_screenTime, *m_session, Messages(), Lock(), *m_upcoming);
        }
        return *m_page;
    }

    PageWindow& Window()
    {
        if (!m_window) {
            m_window = std::make_unique<PageWindow>();
        }
        return *m_window;
    }

    // The number shown in a minutes row's box.
    static double BoxValue(QQuickItem* row)
    {
        return row->findChild<QObject*>(QStringLiteral("Box"))->property("value").toDouble();
    }

private:
    std::unique_ptr<UsageHistory> m_history;
    std::unique_ptr<ComputerUsageQuery> m_query;
    std::unique_ptr<SessionQuery> m_sessions;
    std::unique_ptr<UpcomingQuery> m_upcoming;
    std::unique_ptr<ScreenTimeTodayViewModel> m_screenTime;
    std::unique_ptr<CurrentSessionViewModel> m_session;
    std::unique_ptr<ContinuousUsePageViewModel> m_page;
    std::unique_ptr<PageWindow> m_window;
};

TEST_F(ContinuousUsePageTest, PicturesOfBothSectionsInBothThemes)
{
    ContinuousUseConfig lanes;
    lanes.Nudge.Enabled = true;
    lanes.FullScreen.Enabled = true;
    lanes.FullScreen.ThresholdMin = 45;
    Settings().SetContinuousUse(lanes);
    StoreUse(QDateTime(QDate(2024, 3, 11), QTime(8, 0), Berlin()).toSecsSinceEpoch(), 3600, QStringLiteral("code.exe"));
    for (const auto& [variant, name] : { std::pair { Theme::Dark, "dark" }, std::pair { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(variant);
        Page().SelectSection(QStringLiteral("session"));
        ASSERT_NE(Window().Show("ContinuousUsePage.qml", &Page()), nullptr);
        Page().OnShown();
        Window().Picture(QStringLiteral("timelimits-session-") + QLatin1String(name));
        Window().Click(Window().One("DailyTab"));
        EXPECT_TRUE(Page().isDailyLimit());
        EXPECT_TRUE(Window().All("SessionSection").isEmpty());
        Window().Picture(QStringLiteral("timelimits-daily-") + QLatin1String(name));
    }
    LockSettings();
    Page().SelectSection(QStringLiteral("session"));
    ASSERT_NE(Window().Show("ContinuousUsePage.qml", &Page()), nullptr);
    Window().Picture(QStringLiteral("timelimits-locked"));
}

TEST_F(ContinuousUsePageTest, SwitchesAndStepsAreStoredAndAnOffLaneHidesItsMinutes)
{
    ASSERT_NE(Window().Show("ContinuousUsePage.qml", &Page()), nullptr);
    EXPECT_TRUE(Window().All("NudgeMinutes").isEmpty()) << "the nudge is off";
    EXPECT_TRUE(Window().All("EditBreakScreen").isEmpty());

    Window().Click(Window().One("NudgeSwitch"));
    EXPECT_TRUE(Settings().ContinuousUse().Nudge.Enabled);
    QQuickItem* nudge = Window().One("NudgeMinutes");
    ASSERT_NE(nudge, nullptr);
    EXPECT_EQ(BoxValue(nudge), 15);
    QObject* box = nudge->findChild<QObject*>(QStringLiteral("Box"));
    QMetaObject::invokeMethod(box, "increaseRequested");
    EXPECT_EQ(Settings().ContinuousUse().Nudge.ThresholdMin, 20);
    EXPECT_EQ(Page().nudgeMinutes(), 20);

    Window().Click(Window().One("FullScreenSwitch"));
    EXPECT_TRUE(Settings().ContinuousUse().FullScreen.Enabled);
    EXPECT_NE(Window().One("EditBreakScreen"), nullptr);
    Window().Click(Window().One("FullScreenSwitch"));
    EXPECT_FALSE(Settings().ContinuousUse().FullScreen.Enabled);
    EXPECT_TRUE(Window().All("EditBreakScreen").isEmpty());
    EXPECT_TRUE(Window().All("FullScreenMinutes").isEmpty());

    // A reload shows what is stored, in the box too.
    ContinuousUseConfig stored = Settings().ContinuousUse();
    stored.Nudge.ThresholdMin = 35;
    Settings().SetContinuousUse(stored);
    Messages().Send(SettingsReplacedMessage {});
    QCoreApplication::processEvents();
    EXPECT_EQ(BoxValue(Window().One("NudgeMinutes")), 35);
}

TEST_F(ContinuousUsePageTest, ALockedLaneCannotBeSwitchedOffAndItsBoxStopsAtTheCap)
{
    ContinuousUseConfig lanes;
    lanes.FullScreen.Enabled = true;
    lanes.FullScreen.ThresholdMin = 40;
    Settings().SetContinuousUse(lanes);
    LockSettings();
    ASSERT_NE(Window().Show("ContinuousUsePage.qml", &Page()), nullptr);
    Window().Click(Window().One("FullScreenSwitch"));
    EXPECT_TRUE(Settings().ContinuousUse().FullScreen.Enabled);
    QObject* box = Window().One("FullScreenMinutes")->findChild<QObject*>(QStringLiteral("Box"));
    EXPECT_EQ(box->property("maximum").toDouble(), 40);
    QMetaObject::invokeMethod(box, "increaseRequested");
    EXPECT_EQ(Settings().ContinuousUse().FullScreen.ThresholdMin, 40);
    QMetaObject::invokeMethod(box, "decreaseRequested");
    EXPECT_EQ(Settings().ContinuousUse().FullScreen.ThresholdMin, 35);
}

} // namespace
} // namespace qv::testing
