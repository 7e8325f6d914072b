#include "PageWindow.h"
#include "app/limits/LimitsFixture.h"
#include "viewmodels/alarms/AlarmRowViewModel.h"
#include "viewmodels/alarms/AlarmsPageViewModel.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

// The alarms page over its real view model, the settings service and the lock on the manual clock.
class AlarmsPageTest : public LimitsFixture {
protected:
    void SetUp() override
    {
        LimitsFixture::SetUp();
        PageWindow::Warnings().clear();
    }

    void TearDown() override
    {
        m_window.reset();
        m_page.reset();
        EXPECT_TRUE(PageWindow::Warnings().isEmpty()) << PageWindow::Warnings().join(QLatin1Char('\n')).toStdString();
        LimitsFixture::TearDown();
    }

    AlarmsPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<AlarmsPageViewModel>(Flaky(), Messages(), Lock(), Clock());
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

    QList<AlarmConfig> Stored() { return Settings().Alarms().Alarms; }

private:
    std::unique_ptr<AlarmsPageViewModel> m_page;
    std::unique_ptr<PageWindow> m_window;
};

TEST_F(AlarmsPageTest, PicturesOfThePageInBothThemes)
{
    AlarmConfig bedtime;
    bedtime.Message = QStringLiteral("<b>Time to sleep</b>, and a message that is far too long for the card");
    bedtime.Repeat = true;
    bedtime.Days
        = { DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday };
    AlarmConfig block;
    block.Time = QTime(9, 0);
    block.Repeat = true;
    block.SetIsRestrict(true);
    block.EndTime = QTime(12, 0);
    AlarmConfig off;
    off.Enabled = false;
    off.Time = QTime(6, 30);
    Settings().SetAlarms(AlarmList { { bedtime, block, off } });
    Page().Row(0)->setIsExpanded(true);
    for (const auto& [variant, name] : { std::pair { Theme::Dark, "dark" }, std::pair { Theme::Light, "light" } }) {
        Theme::instance()->setRequestedVariant(variant);
        ASSERT_NE(Window().Show("AlarmsPage.qml", &Page()), nullptr);
        Page().OnShown();
        Window().Picture(QStringLiteral("alarms-") + QLatin1String(name));
    }
    LockSettings();
    ASSERT_NE(Window().Show("AlarmsPage.qml", &Page()), nullptr);
    Window().Picture(QStringLiteral("alarms-locked"));
}

TEST_F(AlarmsPageTest, ClicksAndTypingEditTheStoredAlarm)
{
    ASSERT_NE(Window().Show("AlarmsPage.qml", &Page()), nullptr);
    EXPECT_NE(Window().One("EmptyCard"), nullptr);
    Window().Click(Window().One("AddAlarm"));
    ASSERT_EQ(Stored().size(), 1);
    EXPECT_TRUE(Window().All("EmptyCard").isEmpty());
    ASSERT_EQ(Window().All("Message").size(), 1) << "a new alarm's card is open";

    Window().Type(Window().One("Message"), QStringLiteral("Time to sleep"));
    EXPECT_EQ(Stored().first().Message, QStringLiteral("Time to sleep"));

    EXPECT_TRUE(Window().All("DayMon").isEmpty()) << "the days show only while repeating";
    Window().Click(Window().One("RepeatSwitch"));
    EXPECT_TRUE(Stored().first().Repeat);
    Window().Click(Window().One("DaySun"));
    EXPECT_FALSE(Stored().first().Days.contains(DayOfWeek::Sunday));
    EXPECT_EQ(Page().Row(0)->summary(), QStringLiteral("Mon, Tue, Wed, Thu, Fri, Sat  \u00B7  Nudge"));

    Window().Click(Window().One("RestrictChoice"));
    EXPECT_TRUE(Stored().first().IsRestrict());
    Window().Click(Window().One("WarningChoice"));
    EXPECT_FALSE(Stored().first().IsRestrict());

    // The header closes the card; the switch in it does not.
    Window().Click(Window().One("EnabledSwitch"));
    EXPECT_FALSE(Stored().first().Enabled);
    EXPECT_EQ(Window().All("Message").size(), 1);
    Window().Click(Window().One("Title"));
    EXPECT_TRUE(Window().All("Message").isEmpty());

    Window().Click(Window().One("DeleteAlarm"));
    EXPECT_EQ(Stored().size(), 1) << "the first click arms";
    Window().Click(Window().One("DeleteAlarm"));
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_NE(Window().One("EmptyCard"), nullptr);
}

TEST_F(AlarmsPageTest, UnderTheLockTheSwitchAndTheBinAreDisabled)
{
    AlarmConfig alarm;
    alarm.Repeat = true;
    Settings().SetAlarms(AlarmList { { alarm } });
    LockSettings();
    ASSERT_NE(Window().Show("AlarmsPage.qml", &Page()), nullptr);
    Window().Click(Window().One("EnabledSwitch"));
    Window().Click(Window().One("DeleteAlarm"));
    Window().Click(Window().One("DeleteAlarm"));
    ASSERT_EQ(Stored().size(), 1);
    EXPECT_TRUE(Stored().first().Enabled);
}

} // namespace
} // namespace qv::testing
