#include "alarms/AlarmMonitor.h"

#include "MonitorFixture.h"
#include "alarms/AlarmList.h"
#include "storage/SettingKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

using Log = std::vector<std::string>;

// 2024-03-11 is a Monday.
const QDate kMonday(2024, 3, 11);

AlarmConfig WarningAt(const char* id, QTime time, WarnStyle style = WarnStyle::Toast)
{
    AlarmConfig alarm;
    alarm.Id = QString::fromLatin1(id);
    alarm.Time = time;
    alarm.Repeat = true;
    alarm.WarnRestrict.WarnStyle = style;
    return alarm;
}

AlarmConfig BlockAt(const char* id, QTime time, std::optional<QTime> end = std::nullopt)
{
    AlarmConfig alarm = WarningAt(id, time);
    alarm.EndTime = end;
    alarm.SetIsRestrict(true);
    return alarm;
}

// Events are kept as "notice <id>", "warn <id>" (" missed" when missed, " full" for a full-screen
// style), "block <id>", "away" and "stepped". Samples come every 30 s.
class AlarmMonitorTest : public testing::MonitorFixture {
protected:
    AlarmMonitor& Make(const QList<AlarmConfig>& alarms)
    {
        Save(SettingKeys::Alarms, AlarmList { alarms });
        m_subs.clear();
        m_monitor = std::make_unique<AlarmMonitor>(Db(), Snooze(), Quiet(), Clock(), Events(), Guards());
        const auto prompt = [this](const char* kind) {
            return [this, kind](const AlarmPrompt& p) {
                m_log.push_back(std::string(kind) + " " + p.AlarmId.toStdString() + (p.Missed ? " missed" : ""));
                m_last = p;
            };
        };
        m_subs.push_back(m_monitor->BlockSoon.subscribeScoped(prompt("notice")));
        m_subs.push_back(m_monitor->WarnDue.subscribeScoped(prompt("warn")));
        m_subs.push_back(m_monitor->BlockDue.subscribeScoped(prompt("block")));
        m_subs.push_back(m_monitor->ScreenAway.subscribeScoped([this] { m_log.push_back("away"); }));
        m_subs.push_back(m_monitor->SteppedAway.subscribeScoped([this] { m_log.push_back("stepped"); }));
        Feed = [this](const ActivitySample& sample) { m_monitor->OnSample(sample); };
        return *m_monitor;
    }

    void TearDown() override
    {
        Feed = nullptr;
        m_subs.clear();
        m_monitor.reset();
        MonitorFixture::TearDown();
    }

    // Samples every 30 s from the clock's time until the local time (inclusive); returns what fired.
    Log Until(QDate date, QTime time)
    {
        const std::size_t before = m_log.size();
        const QDateTime end(date, time, Berlin());
        while (Now().addSecs(30) <= end) {
            Tick(30);
        }
        return { m_log.begin() + std::ptrdiff_t(before), m_log.end() };
    }
    Log Step(int step, ActivityState state = ActivityState::Active, int inputIdle = 0,
        const QString& app = QStringLiteral("code.exe"))
    {
        const std::size_t before = m_log.size();
        Tick(step, state, inputIdle, app);
        return { m_log.begin() + std::ptrdiff_t(before), m_log.end() };
    }
    void StartAt(QDate date, QTime time)
    {
        SetLocal(date, time);
        SampleNow();
    }

    std::unique_ptr<AlarmMonitor> m_monitor;
    std::vector<Subscription> m_subs;
    Log m_log;
    std::optional<AlarmPrompt> m_last;
};

TEST_F(AlarmMonitorTest, AWarningRingsOnceAndIsRememberedAcrossARestart)
{
    SetLocal(kMonday, QTime(21, 58));
    Make({ WarningAt("a", QTime(22, 0)) });
    SampleNow();
    EXPECT_EQ(Until(kMonday, QTime(21, 59, 30)), Log {});
    EXPECT_EQ(Until(kMonday, QTime(22, 0)), (Log { "warn a" }));
    EXPECT_EQ(m_last->Message, QStringLiteral("Alarm | 10:00 PM | Warning"));
    EXPECT_EQ(m_last->WindowId, kWindow);
    EXPECT_EQ(Db().GetSetting(SettingKeys::AlarmsRung), QStringLiteral("2024-03-11|a"));
    EXPECT_EQ(Until(kMonday, QTime(22, 30)), Log {}) << "a toast without reminders is given once";

    Make({ WarningAt("a", QTime(22, 0)) }); // a restart
    SampleNow();
    EXPECT_EQ(Until(kMonday, QTime(23, 0)), Log {});
}

// A start of the program: the zone it runs in and the UTC time.
struct ZonedStart {
    const char* zone;
    QTime utc;
};

TEST_F(AlarmMonitorTest, AlarmsRungStayRungWhileTheZoneMovesTheUsageDayBack)
{
    // In UTC "y" (05:10) rings on the usage day of Monday. The zone then moves an hour west (the Azores,
    // UTC-1 in March), where it is 04:2x, still Sunday's usage day, and "x" (04:15) rings for Sunday. Back
    // in UTC, "y" has rung on Monday and must not ring again.
    const QList<AlarmConfig> alarms { WarningAt("x", QTime(4, 15)), WarningAt("y", QTime(5, 10)) };
    const ZonedStart starts[]
        = { { "UTC", QTime(5, 9) }, { "Atlantic/Azores", QTime(5, 21) }, { "UTC", QTime(5, 22) } };
    const Log expected[] = { { "warn y" }, { "warn x missed" }, {} };
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(starts[i].zone);
        Clock().setZone(QTimeZone(starts[i].zone));
        Clock().setUtcNow(QDateTime(kMonday, starts[i].utc, QTimeZone::utc()));
        Make(alarms);
        SampleNow();
        const std::size_t before = m_log.size();
        for (int step = 0; step < (i == 0 ? 24 : 1); ++step) {
            Tick(30);
        }
        EXPECT_EQ(Log(m_log.begin() + std::ptrdiff_t(before), m_log.end()), expected[i]);
    }
    EXPECT_EQ(Db().GetSetting(SettingKeys::AlarmsRung), QStringLiteral("2024-03-11|y,x"));
}

TEST_F(AlarmMonitorTest, ABlockUpAtARestartInAnotherZoneComesBackWhileItsWallClockWindowRunsThere)
{
    // Alarm times are wall-clock times of the zone the computer is in. A block up at 10:00 UTC, the
    // program restarted five minutes later in Tokyo (19:05 there).
    struct Case {
        const char* name;
        AlarmConfig alarm;
        Log inTokyo;
    };
    const Case cases[] = {
        { "09:00 to 23:00 holds 19:05 in Tokyo too", BlockAt("long", QTime(9, 0), QTime(23, 0)), { "block long" } },
        { "09:00 to 11:00 is over at 19:05 in Tokyo", BlockAt("short", QTime(9, 0), QTime(11, 0)), {} },
    };
    QDate day = kMonday;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        day = day.addDays(1);
        Clock().setZone(QTimeZone("UTC"));
        Clock().setUtcNow(QDateTime(day, QTime(10, 0), QTimeZone::utc()));
        Make({ c.alarm });
        SampleNow();
        EXPECT_EQ(Step(30), Log { "block " + c.alarm.Id.toStdString() });

        Clock().setZone(QTimeZone("Asia/Tokyo"));
        Clock().setUtcNow(QDateTime(day, QTime(10, 5), QTimeZone::utc()));
        Make({ c.alarm });
        SampleNow();
        EXPECT_EQ(Step(30), c.inTokyo);
    }
}

TEST_F(AlarmMonitorTest, AWarningWhileNobodyIsThereIsMissedOrDropped)
{
    struct Case {
        QTime wake;
        Log expected;
    };
    const Case cases[] = {
        { QTime(22, 40), { "warn a missed" } }, // a toast even though the style is full screen
        { QTime(23, 5), {} }, // more than an hour late
    };
    int index = 0;
    for (const Case& c : cases) {
        const QDate day = kMonday.addDays(index++);
        m_log.clear();
        StartAt(day, QTime(21, 50));
        Make({ WarningAt("a", QTime(22, 0), WarnStyle::FullScreen) });
        SampleNow();
        SetLocal(day, c.wake);
        EXPECT_EQ(Step(0), Log {}) << "the first sample after waking only starts a presence stretch";
        EXPECT_EQ(Until(day, c.wake.addSecs(300)), c.expected);
        EXPECT_EQ(Step(30, ActivityState::Idle), Log {}) << "a missed warning never took the full screen";
    }
}

TEST_F(AlarmMonitorTest, ABlockIsNoticedRingsReturnsAfterADismissalAndEndsAtItsEnd)
{
    const QDate tuesday = kMonday.addDays(1);
    SetLocal(kMonday, QTime(21, 57));
    AlarmMonitor& monitor = Make({ BlockAt("b", QTime(22, 0)) });
    SampleNow();
    EXPECT_EQ(Until(kMonday, QTime(21, 57, 30)), Log {});
    EXPECT_EQ(Until(kMonday, QTime(21, 59, 30)), (Log { "notice b" })) << "from 21:58 on, once";
    EXPECT_EQ(Until(kMonday, QTime(22, 0)), (Log { "block b" }));
    EXPECT_EQ(Until(kMonday, QTime(22, 5)), Log {}) << "up until answered";

    monitor.AnswerBlock(QStringLiteral("b"), PromptAnswer::Dismissed);
    EXPECT_EQ(Step(10), Log {});
    EXPECT_EQ(Step(5), (Log { "block b" })) << "15 s after the dismissal";

    // Samples now fall at :15 and :45; the first one from 01:00 on takes the block away.
    EXPECT_EQ(Until(tuesday, QTime(0, 59, 45)), Log {});
    EXPECT_EQ(Until(tuesday, QTime(1, 0, 15)), (Log { "away" })) << "taken away at its end";
    EXPECT_EQ(Until(tuesday, QTime(2, 0)), Log {});
}

TEST_F(AlarmMonitorTest, ABlockAcrossFiveKeepsItsRingAndAWarningRingDoesNot)
{
    const QDate tuesday = kMonday.addDays(1);
    SetLocal(kMonday, QTime(22, 59));
    AlarmMonitor& monitor
        = Make({ BlockAt("b", QTime(23, 0), QTime(6, 0)), WarningAt("w", QTime(23, 0), WarnStyle::FullScreen) });
    SampleNow();
    EXPECT_EQ(Until(kMonday, QTime(23, 0)), (Log { "notice b", "warn w", "block b" }));
    monitor.AnswerBlock(QStringLiteral("b"), PromptAnswer::Dismissed);
    SetLocal(tuesday, QTime(4, 59, 50));
    // A gap: a new presence stretch, and the full-screen warning is walked away from.
    EXPECT_EQ(Step(0), (Log { "stepped" }));
    EXPECT_EQ(Until(tuesday, QTime(5, 0, 20)), (Log { "block b" })) << "yesterday's block returns after 05:00";
    EXPECT_EQ(Until(tuesday, QTime(5, 59, 50)), Log {}) << "the block stays up unanswered";
    EXPECT_EQ(Until(tuesday, QTime(6, 0, 20)), (Log { "away" }));
    EXPECT_EQ(Until(tuesday, QTime(6, 30)), Log {});
}

TEST_F(AlarmMonitorTest, RepeatDaysAndAOneOffDate)
{
    AlarmConfig weekdays = WarningAt("w", QTime(22, 0));
    weekdays.Days = { DayOfWeek::Monday, DayOfWeek::Wednesday };
    AlarmConfig once = WarningAt("o", QTime(21, 0));
    once.Repeat = false;
    once.OnceOn = kMonday.addDays(1);

    SetLocal(kMonday, QTime(20, 0));
    Make({ weekdays, once });
    SampleNow();
    Log week;
    for (int d = 0; d < 3; ++d) {
        const QDate day = kMonday.addDays(d);
        SetLocal(day, QTime(20, 50));
        SampleNow();
        for (const std::string& line : Until(day, QTime(22, 1))) {
            week.push_back(line + " " + day.toString(QStringLiteral("ddd")).toStdString());
        }
    }
    EXPECT_EQ(week, (Log { "warn w Mon", "warn o Tue", "warn w Wed" }));
}

TEST_F(AlarmMonitorTest, AnAlarmAfterMidnightBelongsToTheNightAfterItsDayAcrossAClockChange)
{
    // Saturday 2024-03-30: the clocks go forward at 02:00 in the night after it.
    const QDate saturday(2024, 3, 30);
    AlarmConfig night = BlockAt("n", QTime(1, 30), QTime(2, 30));
    night.Days = { DayOfWeek::Saturday };
    SetLocal(saturday, QTime(23, 0));
    Make({ night });
    SampleNow();
    EXPECT_EQ(Until(saturday.addDays(1), QTime(1, 29, 30)), (Log { "notice n" }));
    EXPECT_EQ(Until(saturday.addDays(1), QTime(1, 30)), (Log { "block n" }));
    // 02:30 does not exist that night: the end is 01:30 UTC, 03:30 summer time, an hour after the ring.
    EXPECT_EQ(Until(saturday.addDays(1), QTime(3, 29, 30)), Log {});
    EXPECT_EQ(Until(saturday.addDays(1), QTime(3, 30)), (Log { "away" }));
}

TEST_F(AlarmMonitorTest, EditingOrDeletingAnAlarm)
{
    SetLocal(kMonday, QTime(21, 0));
    AlarmMonitor& monitor = Make({ WarningAt("a", QTime(20, 0)), BlockAt("b", QTime(21, 0)) });
    SampleNow();
    EXPECT_EQ(Step(30), (Log { "block b" }));
    m_log.clear();

    // Moving a rung alarm to a minute ago: nothing for 120 s, then it rings (already rung today: once).
    AlarmConfig moved = WarningAt("a", QTime(21, 0));
    AlarmConfig changedBlock = BlockAt("b", QTime(21, 0));
    changedBlock.Message = QStringLiteral("Stop");
    Save(SettingKeys::Alarms, AlarmList { { moved, changedBlock } });
    monitor.Reload();
    EXPECT_EQ(m_log, (Log { "away" })) << "the showing block of a changed alarm is taken away";
    EXPECT_EQ(Until(kMonday, QTime(21, 2, 30)), (Log { "warn a", "block b" }));
    EXPECT_EQ(m_last->Message, QStringLiteral("Stop"));

    // Deleting an alarm whose block shows.
    m_log.clear();
    Save(SettingKeys::Alarms, AlarmList { { moved } });
    monitor.Reload();
    EXPECT_EQ(m_log, (Log { "away" }));
}

// The two minutes' hold after an edit run from the edit: a clock set back half an hour afterwards,
// still inside the block's window, does not keep the block away for half an hour.
TEST_F(AlarmMonitorTest, TheHoldAfterAnEditEndsWhenTheClockIsSetBack)
{
    SetLocal(kMonday, QTime(21, 0));
    AlarmMonitor& monitor = Make({ BlockAt("b", QTime(20, 0)) });
    SampleNow();
    EXPECT_EQ(Step(30), (Log { "block b" }));
    AlarmConfig changed = BlockAt("b", QTime(20, 0));
    changed.Message = QStringLiteral("Stop");
    Save(SettingKeys::Alarms, AlarmList { { changed } });
    monitor.Reload();
    m_log.clear();
    SetLocal(kMonday, QTime(20, 30));
    SampleNow();
    EXPECT_EQ(Step(30), (Log { "block b" }));
}

TEST_F(AlarmMonitorTest, SteppingAwayFromAFullScreenWarningEndsItsRing)
{
    struct Case {
        const char* what;
        int step;
        ActivityState state;
        int inputIdle;
    };
    const Case cases[] = {
        { "input idle at the threshold", 30, ActivityState::Active, 120 },
        { "an idle sample", 30, ActivityState::Idle, 0 },
        { "a gap above 120 s", 121, ActivityState::Active, 0 },
    };
    int index = 0;
    for (const Case& c : cases) {
        const QDate day = kMonday.addDays(index++);
        m_log.clear();
        StartAt(day, QTime(21, 59, 30));
        Make({ WarningAt("a", QTime(22, 0), WarnStyle::FullScreen) });
        SampleNow();
        EXPECT_EQ(Step(30), (Log { "warn a" })) << c.what;
        EXPECT_EQ(Step(c.step, c.state, c.inputIdle), (Log { "stepped" })) << c.what;
        EXPECT_EQ(Until(day, QTime(23, 0)), Log {}) << c.what;
    }
}

TEST_F(AlarmMonitorTest, QuietTimeHoldsAWarningAndAFirstBlock)
{
    SetLocal(kMonday, QTime(21, 59, 30));
    AlarmMonitor& monitor = Make({ WarningAt("a", QTime(22, 0)), BlockAt("b", QTime(22, 0)) });
    SampleNow();
    EXPECT_EQ(Step(30, ActivityState::Active, 0, QStringLiteral("Zoom.exe")), Log {});
    EXPECT_EQ(Until(kMonday, QTime(22, 2)), Log {});
    EXPECT_EQ(Step(30), (Log { "warn a", "block b" })) << "the first sample after quiet time";

    // An answered block comes back even in a call.
    monitor.AnswerBlock(QStringLiteral("b"), PromptAnswer::Dismissed);
    EXPECT_EQ(Step(30, ActivityState::Active, 0, QStringLiteral("Zoom.exe")), (Log { "block b" }));
}

// Only a warning on screen ends with a step away: one held back by a call, or handed back while the
// rules are paused, comes on the first sample after that, an idle moment in between or not.
TEST_F(AlarmMonitorTest, SteppingAwayLeavesAWarningThatIsNotShowingForLater)
{
    struct Case {
        const char* what;
        bool inACall; // else handed back unshown, as while the rules are paused
        QTime comesAt;
    };
    const Case cases[] = {
        { "held by quiet time", true, QTime(22, 2, 30) },
        { "handed back while paused", false, QTime(22, 1, 0) },
    };
    int index = 0;
    for (const Case& c : cases) {
        const QDate day = kMonday.addDays(index++);
        StartAt(day, QTime(21, 59, 30));
        AlarmMonitor& monitor = Make({ WarningAt("a", QTime(22, 0), WarnStyle::FullScreen) });
        SampleNow();
        m_log.clear();
        if (c.inACall) {
            EXPECT_EQ(Step(30, ActivityState::Active, 0, QStringLiteral("Zoom.exe")), Log {});
        } else {
            EXPECT_EQ(Step(30), (Log { "warn a" }));
            monitor.RetryWarnSoon(QStringLiteral("a"), false, 0);
        }
        EXPECT_EQ(Step(30, ActivityState::Idle), Log {}) << c.what;
        EXPECT_EQ(Until(day, c.comesAt.addSecs(-30)), Log {}) << c.what;
        EXPECT_EQ(Step(30), (Log { "warn a" })) << c.what;
    }
}

TEST_F(AlarmMonitorTest, RemindersCountMinutesOfUseSinceTheRingAndSnoozesCountPerAlarm)
{
    AlarmConfig reminder = WarningAt("r", QTime(22, 0), WarnStyle::FullScreen);
    reminder.RemindAgain = true;
    reminder.WarnRestrict.WarnSnooze = SnoozeConfig(true, 5, 1);
    SetLocal(kMonday, QTime(21, 59, 30));
    AlarmMonitor& monitor = Make({ reminder });
    SampleNow();
    EXPECT_EQ(Step(30), (Log { "warn r" }));
    EXPECT_EQ(m_last->Snooze.Remaining, 1);
    monitor.AnswerWarn(QStringLiteral("r"), PromptAnswer::Snoozed);
    EXPECT_EQ(Snooze().Offer(QStringLiteral("alarm.r.warn"), SnoozeConfig(true, 5, 1), 5).Remaining, 0);

    // Again after five minutes of use since the ring (the snooze).
    EXPECT_EQ(Until(kMonday, QTime(22, 4, 30)), Log {});
    EXPECT_EQ(Step(30), (Log { "warn r" }));
    EXPECT_EQ(m_last->Snooze.Remaining, 0);
    monitor.AnswerWarn(QStringLiteral("r"), PromptAnswer::Dismissed);
    // Then every 10 minutes of use.
    EXPECT_EQ(Until(kMonday, QTime(22, 14, 30)), Log {});
    EXPECT_EQ(Step(30), (Log { "warn r" }));

    // Answers for alarms without a live ring are ignored.
    monitor.AnswerWarn(QStringLiteral("nope"), PromptAnswer::Dismissed);
    monitor.RetryBlockSoon(QStringLiteral("nope"), 0);
}

} // namespace
} // namespace qv
