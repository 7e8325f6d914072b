#include "viewmodels/alarms/AlarmsPageViewModel.h"

#include "LimitsFixture.h"
#include "app/viewmodels/LogCapture.h"
#include "viewmodels/ArmedActionViewModel.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/ViewModelList.h"
#include "viewmodels/alarms/AlarmDayViewModel.h"
#include "viewmodels/alarms/AlarmRowViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::LimitsFixture;

const QList<DayOfWeek> kWeekdays { DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
    DayOfWeek::Friday };

class AlarmsPageViewModelTest : public LimitsFixture {
protected:
    void TearDown() override
    {
        m_testers.clear();
        m_page.reset();
        LimitsFixture::TearDown();
    }

    AlarmsPageViewModel& Page()
    {
        if (!m_page) {
            m_page = std::make_unique<AlarmsPageViewModel>(Flaky(), Messages(), Lock(), Clock());
            Watch(m_page->alarms());
        }
        return *m_page;
    }

    void Watch(QAbstractItemModel* model)
    {
        m_testers.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    AlarmRowViewModel& Row(int index) { return *Page().Row(index); }

    // Runs a two-click action's step and lets a removed row go.
    static void Finish(const QFuture<void>& future)
    {
        EXPECT_TRUE(future.isFinished());
        QCoreApplication::processEvents();
    }

    void Store(QList<AlarmConfig> alarms) { Settings().SetAlarms(AlarmList { std::move(alarms) }); }

    static AlarmConfig Alarm(QTime time, bool repeat = true, QList<DayOfWeek> days = kWeekdays)
    {
        AlarmConfig alarm;
        alarm.Time = time;
        alarm.Repeat = repeat;
        alarm.Days = std::move(days);
        return alarm;
    }

    static AlarmConfig Blocking(QTime time, std::optional<QTime> end)
    {
        AlarmConfig alarm = Alarm(time);
        alarm.SetIsRestrict(true);
        alarm.EndTime = end;
        return alarm;
    }

    QList<AlarmConfig> Stored() { return Settings().Alarms().Alarms; }

    // Drops the rows (so the next Page() reads the stored list again).
    void Reopen()
    {
        m_testers.clear();
        m_page.reset();
    }

private:
    std::unique_ptr<AlarmsPageViewModel> m_page;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(AlarmsPageViewModelTest, AnAddedAlarmIsStoredAtOnceOpenAndArmedForTheNext2200)
{
    EXPECT_TRUE(Page().isEmpty());
    EXPECT_EQ(Page().alarms()->count(), 0);
    QSignalSpy isEmpty(&Page(), &AlarmsPageViewModel::isEmptyChanged);
    QSignalSpy saved(&Page(), &ViewModelBase::saved);

    Page().addAlarmCommand()->execute();
    EXPECT_FALSE(Page().isEmpty());
    EXPECT_GE(isEmpty.count(), 1);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(Flaky().Applied, 1);
    ASSERT_EQ(Stored().size(), 1);
    const AlarmConfig stored = Stored().first();
    EXPECT_EQ(stored.Message, QStringLiteral("Alarm | 10:00 PM | Warning"));
    EXPECT_EQ(stored.OnceOn, QDate(2024, 3, 11));
    EXPECT_FALSE(stored.Repeat);
    EXPECT_FALSE(stored.IsRestrict());
    EXPECT_TRUE(Row(0).isExpanded());
    EXPECT_EQ(Row(0).summary(), QStringLiteral("Once, today  \u00B7  Nudge"));
    EXPECT_EQ(Row(0).title(), QStringLiteral("Alarm | 10:00 PM | Warning"));
    EXPECT_EQ(Row(0).timeText(), QStringLiteral("10:00 PM"));
    EXPECT_EQ(Row(0).countdownText(), QStringLiteral("Warns in 12h 00m"));
    EXPECT_EQ(Row(0).barMax(), 17 * 3600.0);
    EXPECT_EQ(Row(0).barValue(), 5 * 3600.0);
    EXPECT_FALSE(Row(0).barOver());

    SetLocal(QDate(2024, 3, 11), QTime(23, 0));
    Page().AddAlarm();
    EXPECT_EQ(Row(1).summary(), QStringLiteral("Once, tomorrow  \u00B7  Nudge"));
    EXPECT_EQ(Stored().at(1).OnceOn, QDate(2024, 3, 12));

    // A reload shows the stored alarms, their cards closed.
    Reopen();
    ASSERT_EQ(Page().alarms()->count(), 2);
    EXPECT_FALSE(Row(0).isExpanded());
    Row(0).toggleExpandedCommand()->execute();
    EXPECT_TRUE(Row(0).isExpanded());
}

TEST_F(AlarmsPageViewModelTest, TheSummaryTellsTheDaysAndTheAction)
{
    const auto fullScreen = [](AlarmConfig alarm) {
        alarm.WarnRestrict.WarnStyle = WarnStyle::FullScreen;
        return alarm;
    };
    const auto once = [](QDate day) {
        AlarmConfig alarm = Alarm(QTime(22, 0), false);
        alarm.OnceOn = day;
        return alarm;
    };
    AlarmConfig off = Alarm(QTime(22, 0));
    off.Enabled = false;
    AlarmConfig unarmed = Alarm(QTime(22, 0), false);
    unarmed.OnceOn.reset();
    const struct {
        AlarmConfig alarm;
        const char* summary;
    } cases[] = {
        { Alarm(QTime(22, 0)), "Weekdays  \u00B7  Nudge" },
        { fullScreen(Alarm(QTime(22, 0), true, { DayOfWeek::Sunday, DayOfWeek::Saturday })),
            "Weekends  \u00B7  Full-screen warning" },
        { Alarm(QTime(22, 0), true, { DayOfWeek::Friday, DayOfWeek::Monday, DayOfWeek::Wednesday, DayOfWeek::Monday }),
            "Mon, Wed, Fri  \u00B7  Nudge" },
        { Alarm(QTime(7, 30), true, {}), "No days picked  \u00B7  Nudge" },
        { Alarm(QTime(22, 0), true, AlarmConfig {}.Days), "Every day  \u00B7  Nudge" },
        { Blocking(QTime(22, 0), std::nullopt), "Weekdays  \u00B7  Block until 1:00 AM" },
        { Blocking(QTime(21, 0), QTime(6, 30)), "Weekdays  \u00B7  Block until 6:30 AM" },
        { off, "Off" },
        { unarmed, "Once  \u00B7  Nudge" },
        { once(QDate(2024, 3, 11)), "Once, today  \u00B7  Nudge" },
        { once(QDate(2024, 3, 12)), "Once, tomorrow  \u00B7  Nudge" },
        { once(QDate(2024, 3, 10)), "Once, done  \u00B7  Nudge" },
        { once(QDate(2024, 3, 15)), "Once, Fri 15 Mar  \u00B7  Nudge" },
    };
    QList<AlarmConfig> alarms;
    for (const auto& c : cases) {
        alarms.append(c.alarm);
    }
    Store(alarms);
    ASSERT_EQ(Page().alarms()->count(), static_cast<int>(std::size(cases)));
    Watch(Row(0).days());
    for (int i = 0; i < Page().alarms()->count(); ++i) {
        EXPECT_EQ(Row(i).summary(), QString::fromUtf8(cases[i].summary)) << "case " << i;
    }
    EXPECT_EQ(Row(0).days()->count(), 7);
    EXPECT_EQ(Row(0).Day(0)->label(), QStringLiteral("Mon"));
    EXPECT_EQ(Row(0).Day(6)->label(), QStringLiteral("Sun"));
    EXPECT_TRUE(Row(0).Day(4)->isChecked());
    EXPECT_FALSE(Row(0).Day(5)->isChecked());
}

TEST_F(AlarmsPageViewModelTest, DaySwitchMessageAndRepeatEditsAreStoredAtOnce)
{
    Store({ Alarm(QTime(22, 0)) });
    AlarmRowViewModel& row = Row(0);
    QSignalSpy summary(&row, &AlarmRowViewModel::summaryChanged);
    QSignalSpy canToggle(row.Day(0), &AlarmDayViewModel::canToggleChanged);

    for (int day = 0; day < 5; ++day) {
        row.Day(day)->setIsChecked(false);
    }
    EXPECT_EQ(row.summary(), QStringLiteral("No days picked  \u00B7  Nudge"));
    EXPECT_EQ(summary.count(), 5);
    EXPECT_EQ(canToggle.count(), 1);
    EXPECT_TRUE(Stored().first().Days.isEmpty());

    row.Day(6)->setIsChecked(true);
    row.Day(2)->setIsChecked(true);
    EXPECT_EQ(Stored().first().Days, (QList<DayOfWeek> { DayOfWeek::Wednesday, DayOfWeek::Sunday }));

    row.setMessage(QStringLiteral("  Time to sleep  "));
    EXPECT_EQ(Stored().first().Message, QStringLiteral("Time to sleep"));
    EXPECT_EQ(row.title(), QStringLiteral("Time to sleep"));
    row.setMessage(QStringLiteral(" "));
    EXPECT_EQ(row.title(), QStringLiteral("Alarm | 10:00 PM | Warning")) << "a blank message rings the description";

    QSignalSpy enabled(&row, &AlarmRowViewModel::enabledChanged);
    row.setEnabled(false);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_FALSE(Stored().first().Enabled);
    EXPECT_EQ(row.summary(), QStringLiteral("Off"));
    EXPECT_FALSE(row.hasCountdown());

    // Turning repeat off arms the alarm for its next ring.
    row.setEnabled(true);
    row.setRepeat(false);
    EXPECT_EQ(Stored().first().OnceOn, QDate(2024, 3, 11));
    EXPECT_EQ(row.summary(), QStringLiteral("Once, today  \u00B7  Nudge"));
}

TEST_F(AlarmsPageViewModelTest, TheDefaultMessageFollowsTheTimeAndTheActionButATypedOneStays)
{
    Page().AddAlarm();
    AlarmRowViewModel& row = Row(0);
    QSignalSpy title(&row, &AlarmRowViewModel::titleChanged);
    row.TimeEditor()->StepHours(+1);
    EXPECT_EQ(row.message(), QStringLiteral("Alarm | 11:00 PM | Warning"));
    EXPECT_EQ(Stored().first().Message, QStringLiteral("Alarm | 11:00 PM | Warning"));
    EXPECT_GE(title.count(), 1);

    QSignalSpy isWarning(&row, &AlarmRowViewModel::isWarningChanged);
    row.setIsWarning(false);
    EXPECT_EQ(isWarning.count(), 0) << "switching the warning off changes nothing";
    row.setIsRestrict(true);
    EXPECT_FALSE(row.isWarning());
    EXPECT_EQ(isWarning.count(), 1);
    EXPECT_EQ(row.message(), QStringLiteral("Alarm | 11:00 PM | Restrict"));
    const AlarmConfig blocking = Stored().first();
    EXPECT_TRUE(blocking.WarnRestrict.RestrictEnabled);
    EXPECT_FALSE(blocking.WarnRestrict.WarnEnabled);
    EXPECT_EQ(row.summary(), QStringLiteral("Once, today  \u00B7  Block until 2:00 AM"));

    row.setIsWarning(true);
    EXPECT_FALSE(row.isRestrict());
    EXPECT_TRUE(Stored().first().WarnRestrict.WarnEnabled);

    row.setMessage(QStringLiteral("Bed"));
    row.TimeEditor()->StepMinutes(+1);
    row.setIsRestrict(true);
    EXPECT_EQ(Stored().first().Message, QStringLiteral("Bed"));
    EXPECT_EQ(row.title(), QStringLiteral("Bed"));
}

TEST_F(AlarmsPageViewModelTest, TheSectionsEditTheAlarmsWarningAndBlockAroundItsOwnClocks)
{
    Store({ Alarm(QTime(22, 0)) });
    AlarmRowViewModel& row = Row(0);
    EXPECT_EQ(row.warn()->warnAt(), row.TimeEditor());
    EXPECT_EQ(row.restrict()->blockAt(), row.TimeEditor()) << "one clock for the ring and the block's start";
    EXPECT_EQ(row.restrict()->blockUntil(), row.EndEditor());
    EXPECT_FALSE(row.warn()->hasEnabledSwitch());
    EXPECT_FALSE(row.restrict()->hasEnabledSwitch());
    EXPECT_EQ(Flaky().Applied, 0) << "making the sections saves nothing";

    // The remind-again switch is the alarm's own.
    row.warn()->setRepeatOn(true);
    EXPECT_TRUE(Stored().first().RemindAgain);
    row.warn()->setFullScreen(true);
    EXPECT_EQ(Stored().first().WarnRestrict.WarnStyle, WarnStyle::FullScreen);
    EXPECT_EQ(row.summary(), QStringLiteral("Weekdays  \u00B7  Full-screen warning"));

    row.setIsRestrict(true);
    EXPECT_TRUE(row.restrict()->enabled());
    EXPECT_FALSE(row.warn()->enabled());
    EXPECT_TRUE(Stored().first().IsRestrict());

    LockSettings();
    EXPECT_FALSE(row.restrict()->canToggleEnabled()) << "the section follows the alarm's locked block";
}

TEST_F(AlarmsPageViewModelTest, AOnceAlarmMovedPastNowRingsTomorrow)
{
    Page().AddAlarm();
    AlarmRowViewModel& row = Row(0);
    row.TimeEditor()->setHourText(QStringLiteral("9"));
    EXPECT_EQ(row.summary(), QStringLiteral("Once, tomorrow  \u00B7  Nudge"));
    EXPECT_EQ(Stored().first().OnceOn, QDate(2024, 3, 12));
    row.TimeEditor()->setHourText(QStringLiteral("11"));
    EXPECT_EQ(row.summary(), QStringLiteral("Once, today  \u00B7  Nudge"));
    EXPECT_EQ(Stored().first().OnceOn, QDate(2024, 3, 11));
    // Before 05:00 belongs to the night after today.
    row.TimeEditor()->setHourText(QStringLiteral("4"));
    EXPECT_EQ(row.summary(), QStringLiteral("Once, today  \u00B7  Nudge"));
}

TEST_F(AlarmsPageViewModelTest, TheCountdownFollowsTheClock)
{
    AlarmConfig morningBlock = Alarm(QTime(10, 0), false);
    morningBlock.OnceOn = QDate(2024, 3, 11);
    morningBlock.SetIsRestrict(true);
    morningBlock.EndTime = QTime(12, 0);
    AlarmConfig nightBlock = Blocking(QTime(23, 0), QTime(6, 0));
    nightBlock.Days = { DayOfWeek::Monday };
    AlarmConfig off = Alarm(QTime(12, 0));
    off.Enabled = false;
    Store({ Alarm(QTime(12, 0)), morningBlock, nightBlock, off, Alarm(QTime(12, 0), true, { DayOfWeek::Sunday }) });
    const struct {
        QDate day;
        QTime at;
        const char* texts[5];
    } cases[] = {
        { { 2024, 3, 11 }, { 9, 0 }, { "Warns in 3h 00m", "Blocks in 1h 00m", "Blocks in 14h 00m", "", "" } },
        { { 2024, 3, 11 }, { 11, 0 }, { "Warns in 1h 00m", "Blocked now", "Blocks in 12h 00m", "", "" } },
        { { 2024, 3, 11 }, { 13, 0 }, { "Rang today", "Block ended", "Blocks in 10h 00m", "", "" } },
        { { 2024, 3, 12 }, { 5, 30 }, { "Warns in 6h 30m", "", "Blocked now", "", "" } },
    };
    for (const auto& c : cases) {
        SetLocal(c.day, c.at);
        Page().OnSecond();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Row(i).countdownText(), QString::fromUtf8(c.texts[i]))
                << c.at.toString().toStdString() << " " << i;
            EXPECT_EQ(Row(i).hasCountdown(), *c.texts[i] != 0);
        }
    }
    SetLocal(QDate(2024, 3, 11), QTime(13, 0));
    QSignalSpy over(&Row(0), &AlarmRowViewModel::barOverChanged);
    Page().OnShown();
    EXPECT_TRUE(Row(0).barOver());
    EXPECT_EQ(Row(0).barValue(), Row(0).barMax());
    EXPECT_EQ(Row(0).barMax(), 7 * 3600.0);
    SetLocal(QDate(2024, 3, 12), QTime(5, 30));
    Page().OnSecond();
    EXPECT_EQ(Row(2).barMax(), 18 * 3600.0) << "the block that began yesterday";
    EXPECT_TRUE(Row(2).barOver());
}

TEST_F(AlarmsPageViewModelTest, DeletingTakesTwoClicksAndStoresTheListWithoutIt)
{
    Store({ Alarm(QTime(7, 0)), Alarm(QTime(22, 0)) });
    const QString second = Stored().at(1).Id;
    EXPECT_EQ(Row(0).remove()->actionLabel(), QStringLiteral("Delete alarm"));
    Finish(Row(0).remove()->Trigger());
    EXPECT_EQ(Row(0).remove()->actionLabel(), QStringLiteral("Click again to delete"));
    EXPECT_EQ(Stored().size(), 2) << "the first click only arms";
    QSignalSpy isEmpty(&Page(), &AlarmsPageViewModel::isEmptyChanged);
    Finish(Row(0).remove()->Trigger());
    ASSERT_EQ(Stored().size(), 1);
    EXPECT_EQ(Stored().first().Id, second);
    EXPECT_EQ(Page().alarms()->count(), 1);
    EXPECT_EQ(isEmpty.count(), 1);
    Finish(Row(0).remove()->Trigger());
    Finish(Row(0).remove()->Trigger());
    EXPECT_TRUE(Page().isEmpty());
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(AlarmsPageViewModelTest, AFailedSaveShowsTheErrorKeepsTheEditsAndTheNextChangeSavesAll)
{
    Store({ Alarm(QTime(7, 0)) });
    const test::LogCapture log;
    QSignalSpy status(&Page(), &AlarmsPageViewModel::statusChanged);
    QSignalSpy saved(&Page(), &ViewModelBase::saved);
    Flaky().Fail = true;
    Row(0).setMessage(QStringLiteral("Wake up"));
    EXPECT_EQ(Page().status(), QStringLiteral("Couldn't save: engine reload refused"));
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(saved.count(), 0);
    ASSERT_FALSE(log.errors().isEmpty());
    EXPECT_TRUE(log.errors().first().startsWith(QStringLiteral("save alarms failed: ")));
    EXPECT_EQ(Row(0).message(), QStringLiteral("Wake up"));

    Flaky().Fail = false;
    Row(0).Day(6)->setIsChecked(true);
    EXPECT_TRUE(Page().status().isEmpty());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(Stored().first().Message, QStringLiteral("Wake up"));
    EXPECT_TRUE(Stored().first().Days.contains(DayOfWeek::Sunday));
}

TEST_F(AlarmsPageViewModelTest, ARecipeThatRewritesTheAlarmsRebuildsTheCardsClosed)
{
    Page().AddAlarm();
    EXPECT_TRUE(Row(0).isExpanded());
    Store({ Alarm(QTime(7, 0)), Alarm(QTime(21, 30)) });
    const int applied = Flaky().Applied;
    Messages().Send(SettingsReplacedMessage {});
    ASSERT_EQ(Page().alarms()->count(), 2);
    EXPECT_EQ(Row(1).timeText(), QStringLiteral("9:30 PM"));
    EXPECT_FALSE(Row(0).isExpanded());
    EXPECT_FALSE(Row(1).isExpanded());
    EXPECT_EQ(Flaky().Applied, applied) << "loading saves nothing";
}

TEST_F(AlarmsPageViewModelTest, ALockedAlarmThatStillRingsOnlyGetsStricter)
{
    AlarmConfig block = Blocking(QTime(22, 0), QTime(23, 0));
    AlarmConfig spent = Alarm(QTime(7, 0), false);
    spent.OnceOn = QDate(2024, 3, 10);
    Store({ Alarm(QTime(7, 0)), block, spent });
    AlarmRowViewModel& warning = Row(0);
    AlarmRowViewModel& blocking = Row(1);
    EXPECT_TRUE(warning.canToggleEnabled());
    EXPECT_TRUE(warning.canDelete());

    QSignalSpy canDelete(&warning, &AlarmRowViewModel::canDeleteChanged);
    LockSettings();
    EXPECT_TRUE(Page().lockBanner()->isActive());
    EXPECT_EQ(canDelete.count(), 1);
    EXPECT_FALSE(warning.canToggleEnabled());
    EXPECT_FALSE(warning.canDelete());
    EXPECT_FALSE(warning.canToggleRepeat());
    EXPECT_TRUE(warning.canPickWarning());
    EXPECT_FALSE(blocking.canPickWarning()) << "a block cannot turn back into a warning";
    EXPECT_TRUE(warning.TimeEditor()->isHeldBack());
    EXPECT_TRUE(blocking.EndEditor()->isHeldBack());
    EXPECT_TRUE(Row(2).canDelete()) << "a once-alarm whose day has passed is free";
    EXPECT_FALSE(Row(2).TimeEditor()->isHeldBack());

    // Kept days cannot be unticked; other days can be added.
    EXPECT_TRUE(warning.Day(0)->isKept());
    EXPECT_FALSE(warning.Day(0)->canToggle());
    EXPECT_TRUE(warning.Day(6)->canToggle());
    warning.TimeEditor()->StepHours(+1);
    EXPECT_EQ(Stored().first().Time, QTime(7, 0)) << "a held-back time does not move";
}

TEST_F(AlarmsPageViewModelTest, AnAlarmAddedWhileLockedIsFreeUntilTheLockCommitsIt)
{
    LockSettings();
    Page().AddAlarm();
    AlarmRowViewModel& row = Row(0);
    EXPECT_TRUE(row.canDelete());
    EXPECT_TRUE(row.canToggleEnabled());
    row.setRepeat(true);
    CommitLock();
    EXPECT_FALSE(row.canDelete());
    EXPECT_FALSE(row.canToggleRepeat());
    EXPECT_TRUE(row.Day(3)->isKept());
    EXPECT_FALSE(row.Day(3)->canToggle());
}

TEST_F(AlarmsPageViewModelTest, ALockedOnceAlarmCannotBePushedToALaterDay)
{
    AlarmConfig once = Alarm(QTime(9, 0), false, {});
    once.OnceOn = QDate(2024, 3, 11);
    Store({ once });
    SetLocal(QDate(2024, 3, 11), QTime(8, 0));
    LockSettings();
    AlarmRowViewModel& row = Row(0);
    EXPECT_TRUE(row.canToggleRepeat()) << "a once-alarm may start repeating";
    SetLocal(QDate(2024, 3, 11), QTime(10, 0));
    row.setRepeat(true);
    EXPECT_TRUE(row.Day(0)->isChecked()) << "Monday, the kept day of the once-alarm";
    EXPECT_EQ(Stored().first().Days, QList<DayOfWeek> { DayOfWeek::Monday });
    row.setRepeat(false);
    EXPECT_EQ(Stored().first().OnceOn, QDate(2024, 3, 11)) << "re-armed for tomorrow, then held to the locked day";
}

TEST_F(AlarmsPageViewModelTest, MovingTheTimeKeepsTheBlockWindowAndTheDefaultMessageFollows)
{
    Store({ Blocking(QTime(22, 0), std::nullopt) });
    AlarmRowViewModel& block = Row(0);
    block.TimeEditor()->StepHours(+1);
    EXPECT_EQ(block.TimeEditor()->hourText(), QStringLiteral("23"));
    EXPECT_EQ(block.summary(), QStringLiteral("Weekdays  \u00B7  Block until 1:00 AM")) << "the end was fixed first";
    EXPECT_EQ(Stored().first().EndTime, QTime(1, 0));
    EXPECT_EQ(block.EndEditor()->hourText(), QStringLiteral("1"));

    // The start cannot move to or past the end.
    block.TimeEditor()->setHourText(QStringLiteral("1"));
    EXPECT_EQ(block.TimeEditor()->hourText(), QStringLiteral("23"));
    block.TimeEditor()->setHourText(QStringLiteral("2"));
    EXPECT_EQ(Stored().first().Time, QTime(23, 0));
    // Nor the end to or before the start.
    block.EndEditor()->setHourText(QStringLiteral("22"));
    EXPECT_EQ(Stored().first().EndTime, QTime(1, 0));
    block.EndEditor()->setHourText(QStringLiteral("3"));
    EXPECT_EQ(Stored().first().EndTime, QTime(3, 0));
    EXPECT_EQ(block.summary(), QStringLiteral("Weekdays  \u00B7  Block until 3:00 AM"));
}

} // namespace
} // namespace qv
