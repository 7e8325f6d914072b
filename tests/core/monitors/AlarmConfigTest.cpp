#include "alarms/AlarmConfig.h"

#include "alarms/AlarmCountdown.h"
#include "alarms/AlarmList.h"
#include "core/common/QtPrinters.h"
#include "storage/JsonSetting.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

const QTimeZone kBerlin("Europe/Berlin");

// Unix seconds of a wall-clock time in Berlin, worked out by Qt directly.
std::int64_t Local(QDate date, QTime time)
{
    return QDateTime(date, time, kBerlin).toSecsSinceEpoch();
}

std::int64_t Utc(QDate date, QTime time)
{
    return QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
}

// 2024-03-11 is a Monday.
const QDate kMonday(2024, 3, 11);

AlarmConfig Warning(QTime time)
{
    AlarmConfig alarm;
    alarm.Time = time;
    alarm.Repeat = true;
    return alarm;
}

AlarmConfig Block(QTime time, std::optional<QTime> end = std::nullopt)
{
    AlarmConfig alarm = Warning(time);
    alarm.EndTime = end;
    alarm.SetIsRestrict(true);
    return alarm;
}

TEST(AlarmConfig, NewAlarmRingsOnNoDayUntilArmedOrRepeating)
{
    AlarmConfig alarm;
    EXPECT_EQ(alarm.Time, QTime(22, 0));
    EXPECT_EQ(alarm.Days.size(), 7);
    EXPECT_FALSE(alarm.IsRestrict());
    for (int d = 0; d < 7; ++d) {
        EXPECT_FALSE(alarm.RingsOn(kMonday.addDays(d)));
    }

    alarm.ArmOnce(kMonday, Local(kMonday, QTime(12, 0)), kBerlin);
    EXPECT_EQ(alarm.OnceOn, kMonday);
    EXPECT_TRUE(alarm.RingsOn(kMonday));
    EXPECT_FALSE(alarm.RingsOn(kMonday.addDays(1)));

    alarm.Repeat = true;
    for (int d = 0; d < 7; ++d) {
        EXPECT_TRUE(alarm.RingsOn(kMonday.addDays(d)));
    }
}

TEST(AlarmConfig, RingsOnFollowsTheSwitchesAndTheWeekdays)
{
    AlarmConfig weekdays = Warning(QTime(22, 0));
    weekdays.Days
        = { DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday, DayOfWeek::Friday };
    EXPECT_TRUE(weekdays.RingsOn(kMonday));
    EXPECT_TRUE(weekdays.RingsOn(kMonday.addDays(4)));
    EXPECT_FALSE(weekdays.RingsOn(kMonday.addDays(5))) << "Saturday";
    EXPECT_FALSE(weekdays.RingsOn(kMonday.addDays(6))) << "Sunday";

    AlarmConfig off = weekdays;
    off.Enabled = false;
    EXPECT_FALSE(off.RingsOn(kMonday));

    AlarmConfig silent = weekdays;
    silent.WarnRestrict.WarnEnabled = false;
    EXPECT_FALSE(silent.RingsOn(kMonday)) << "neither warning nor block";
    silent.WarnRestrict.RestrictEnabled = true;
    EXPECT_TRUE(silent.RingsOn(kMonday));
}

TEST(AlarmConfig, RingMomentOfAnEarlyTimeFallsOnTheNextCalendarDate)
{
    EXPECT_EQ(Warning(QTime(22, 0)).RingAt(kMonday, kBerlin), Local(kMonday, QTime(22, 0)));
    EXPECT_EQ(Warning(QTime(4, 30)).RingAt(kMonday, kBerlin), Local(kMonday.addDays(1), QTime(4, 30)));
    EXPECT_EQ(Warning(QTime(5, 0)).RingAt(kMonday, kBerlin), Local(kMonday, QTime(5, 0)));
}

TEST(AlarmConfig, BlockEndDefaultsToThreeHoursAfterTheRing)
{
    EXPECT_EQ(Block(QTime(22, 0)).BlockEnd(), QTime(1, 0));
    EXPECT_EQ(Block(QTime(10, 15)).BlockEnd(), QTime(13, 15));
    EXPECT_EQ(Block(QTime(22, 0), QTime(6, 30)).BlockEnd(), QTime(6, 30));
}

TEST(AlarmConfig, EndSinceDayStartAndMinutesAround)
{
    using std::chrono::hours;
    using std::chrono::minutes;
    struct Case {
        QTime start, end;
        TimeSpan expected;
    };
    const Case cases[] = {
        { QTime(23, 0), QTime(6, 0), hours(25) }, // the end lies in the next usage day
        { QTime(22, 0), QTime(1, 0), hours(20) },
        { QTime(10, 0), QTime(12, 0), hours(7) },
        { QTime(22, 0), QTime(22, 0), hours(17 + 24) }, // equal: a whole day later
        { QTime(5, 0), QTime(5, 0), hours(24) },
        { QTime(4, 0), QTime(4, 30), hours(23) + minutes(30) },
        { QTime(4, 30), QTime(4, 0), hours(23 + 24) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlarmConfig::EndSinceDayStart(c.start, c.end), c.expected)
            << c.start.toString().toStdString() << " " << c.end.toString().toStdString();
    }

    EXPECT_EQ(AlarmConfig::MinutesAround(QTime(22, 0), QTime(1, 0)), 180);
    EXPECT_EQ(AlarmConfig::MinutesAround(QTime(1, 0), QTime(22, 0)), 1260);
    EXPECT_EQ(AlarmConfig::MinutesAround(QTime(22, 0), QTime(22, 0, 59)), 0) << "seconds are ignored";
    EXPECT_EQ(AlarmConfig::MinutesAround(QTime(0, 1), QTime(0, 0)), 1439);
}

TEST(AlarmConfig, BlockEndOnInLocalTimeAcrossMidnightAndClockChanges)
{
    struct Case {
        const char* name;
        AlarmConfig alarm;
        QDate day;
        std::int64_t expected;
    };
    const Case cases[] = {
        { "22:00 without end: 01:00 of the next date, same usage day", Block(QTime(22, 0)), kMonday,
            Local(kMonday.addDays(1), QTime(1, 0)) },
        { "23:00 to 06:00: 06:00 of the next usage day, 25 h after 05:00", Block(QTime(23, 0), QTime(6, 0)), kMonday,
            Local(kMonday.addDays(1), QTime(6, 0)) },
        { "end equal to start: 24 hours", Block(QTime(22, 0), QTime(22, 0)), kMonday,
            Local(kMonday.addDays(1), QTime(22, 0)) },
        { "04:30 to 04:45 of the night after the day", Block(QTime(4, 30), QTime(4, 45)), kMonday,
            Local(kMonday.addDays(1), QTime(4, 45)) },
        // 2024-03-31 02:00 -> 03:00 in Berlin: 02:30 does not exist and takes the offset before the jump.
        { "an end in the spring gap", Block(QTime(1, 0), QTime(2, 30)), QDate(2024, 3, 30),
            Utc(QDate(2024, 3, 31), QTime(1, 30)) },
        // 2024-10-27 03:00 -> 02:00: 02:30 occurs twice and is taken as standard time.
        { "an end in the repeated autumn hour", Block(QTime(22, 0), QTime(2, 30)), QDate(2024, 10, 26),
            Utc(QDate(2024, 10, 27), QTime(1, 30)) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.alarm.BlockEndOn(c.day, kBerlin), c.expected) << c.name;
    }
}

TEST(AlarmConfig, BlocksFromTheRingUntilTheEnd)
{
    const AlarmConfig block = Block(QTime(22, 0), QTime(1, 0));
    const QDate tuesday = kMonday.addDays(1);
    struct Case {
        QDate date;
        QTime time;
        bool expected;
    };
    const Case cases[] = {
        { kMonday, QTime(21, 59, 59), false },
        { kMonday, QTime(22, 0), true },
        { tuesday, QTime(0, 59, 59), true },
        { tuesday, QTime(1, 0), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(block.BlocksFrom(kMonday, Local(c.date, c.time), kBerlin), c.expected)
            << c.date.toString(Qt::ISODate).toStdString() << " " << c.time.toString().toStdString();
    }

    AlarmConfig warning = Warning(QTime(22, 0));
    EXPECT_FALSE(warning.BlocksFrom(kMonday, Local(kMonday, QTime(22, 30)), kBerlin)) << "a warning never blocks";
    AlarmConfig notOnMonday = block;
    notOnMonday.Days = { DayOfWeek::Tuesday };
    EXPECT_FALSE(notOnMonday.BlocksFrom(kMonday, Local(kMonday, QTime(22, 30)), kBerlin));
}

TEST(AlarmConfig, ArmOnceTakesTodayOnlyWhileTheRingIsAhead)
{
    struct Case {
        QTime alarmTime;
        QDate nowDate;
        QTime nowTime;
        QDate expected;
    };
    const Case cases[] = {
        { QTime(22, 0), kMonday, QTime(21, 59, 59), kMonday },
        { QTime(22, 0), kMonday, QTime(22, 0), kMonday.addDays(1) }, // sharp: already reached
        { QTime(22, 0), kMonday, QTime(23, 0), kMonday.addDays(1) },
        { QTime(4, 30), kMonday, QTime(23, 0), kMonday }, // rings at 04:30 in the night after Monday
    };
    for (const Case& c : cases) {
        AlarmConfig alarm;
        alarm.Time = c.alarmTime;
        alarm.ArmOnce(kMonday, Local(c.nowDate, c.nowTime), kBerlin);
        EXPECT_EQ(alarm.OnceOn, c.expected) << c.nowTime.toString().toStdString();
    }
}

TEST(AlarmConfig, MovingTheStartOrTheEndKeepsASensibleWindow)
{
    const AlarmConfig block = Block(QTime(22, 0), QTime(1, 0));
    struct Case {
        QTime to;
        bool start, end;
    };
    const Case cases[] = {
        { QTime(23, 59), true, true }, // start moved 119 < 180; end back 61 < 180
        { QTime(1, 0), false, true }, // start moved 180; end unchanged (back 0)
        { QTime(21, 0), true, false }, // start moved 1380 > 180; end back 240, not < 180
        { QTime(0, 0), true, true }, // end back 60 < 180
        { QTime(22, 0), true, false }, // start unchanged; end back 180
        { QTime(2, 0), false, true }, // start moved 240; end back 1380 > 180
    };
    for (const Case& c : cases) {
        EXPECT_EQ(block.CanStartAt(c.to), c.start) << "start " << c.to.toString().toStdString();
        EXPECT_EQ(block.CanEndAt(c.to), c.end) << "end " << c.to.toString().toStdString();
    }

    const AlarmConfig wholeDay = Block(QTime(22, 0), QTime(22, 0));
    EXPECT_FALSE(wholeDay.CanStartAt(QTime(21, 0))) << "an earlier start would make it longer than a day";
    EXPECT_TRUE(wholeDay.CanStartAt(QTime(23, 0)));

    EXPECT_TRUE(Warning(QTime(22, 0)).CanStartAt(QTime(1, 0))) << "a warning has no window";
    EXPECT_TRUE(Block(QTime(22, 0)).CanStartAt(QTime(1, 0))) << "no end set: the end moves along";
}

TEST(AlarmConfig, MessagesDescribeTheAction)
{
    AlarmConfig warning = Warning(QTime(22, 0));
    EXPECT_EQ(warning.DescribeAction(), QStringLiteral("Alarm | 10:00 PM | Warning"));
    EXPECT_EQ(warning.DefaultMessage(), warning.DescribeAction());
    EXPECT_EQ(warning.RingMessage(), warning.DescribeAction());
    warning.Message = QStringLiteral(" \t ");
    EXPECT_EQ(warning.RingMessage(), warning.DescribeAction());
    warning.Message = QStringLiteral("Time for bed");
    EXPECT_EQ(warning.RingMessage(), QStringLiteral("Time for bed"));

    const AlarmConfig block = Block(QTime(0, 5));
    EXPECT_EQ(block.DescribeAction(), QStringLiteral("Alarm | 12:05 AM | Restrict"));
}

TEST(AlarmConfig, IsRestrictSwitchesBetweenWarningAndBlock)
{
    AlarmConfig alarm;
    alarm.SetIsRestrict(true);
    EXPECT_TRUE(alarm.WarnRestrict.RestrictEnabled);
    EXPECT_FALSE(alarm.WarnRestrict.WarnEnabled);
    alarm.SetIsRestrict(false);
    EXPECT_FALSE(alarm.WarnRestrict.RestrictEnabled);
    EXPECT_TRUE(alarm.WarnRestrict.WarnEnabled);
}

TEST(AlarmConfig, StoredAlarmsWarnOrBlockNeverBothAndBlockAtTheRing)
{
    struct Case {
        const char* warnRestrict;
        bool restrict;
    };
    const Case cases[] = {
        { R"({"warnEnabled":true,"restrictEnabled":true,"restrictAfterMinutes":30})", true },
        { R"({"warnEnabled":false,"restrictEnabled":true,"restrictAfterMinutes":15})", true },
        { R"({"warnEnabled":true,"restrictEnabled":false,"restrictAfterMinutes":15})", false },
        { R"({"warnEnabled":false,"restrictEnabled":false})", false },
    };
    for (const Case& c : cases) {
        const QString text
            = QStringLiteral(R"({"alarms":[{"id":"a","warnRestrict":%1}]})").arg(QString::fromUtf8(c.warnRestrict));
        const AlarmList list = JsonSetting::Read<AlarmList>(text);
        ASSERT_EQ(list.Alarms.size(), 1) << c.warnRestrict;
        const AlarmConfig& alarm = list.Alarms.front();
        EXPECT_EQ(alarm.IsRestrict(), c.restrict) << c.warnRestrict;
        EXPECT_NE(alarm.WarnRestrict.WarnEnabled, alarm.WarnRestrict.RestrictEnabled) << c.warnRestrict;
        EXPECT_EQ(alarm.WarnRestrict.RestrictAfterMinutes, 0) << c.warnRestrict;
    }

    // The whole stored form of an older alarm, written back in today's form.
    const AlarmList old = JsonSetting::Read<AlarmList>(
        QStringLiteral(R"({"alarms":[{"id":"bed","time":"7:05","endTime":null,"repeat":true,"days":["Monday"],)"
                       R"("warnRestrict":{"warnEnabled":true,"restrictEnabled":true,"restrictAfterMinutes":5}}]})"));
    ASSERT_EQ(old.Alarms.size(), 1);
    EXPECT_EQ(old.Alarms.front().Time, QTime(7, 5));
    EXPECT_TRUE(old.Alarms.front().IsRestrict());
    EXPECT_TRUE(old.Alarms.front().BlocksFrom(kMonday, Local(kMonday, QTime(7, 5)), kBerlin));
}

TEST(AlarmCountdown, ARunningBlockOfYesterdayCountsOverTodaysRing)
{
    const AlarmConfig block = Block(QTime(23, 0), QTime(6, 0));
    const QDate tuesday = kMonday.addDays(1);

    // 05:30 Tuesday: Tuesday's usage day, but Monday's block runs until 06:00.
    const auto early = AlarmCountdown::For(block, QDateTime::fromSecsSinceEpoch(Local(tuesday, QTime(5, 30))), kBerlin);
    ASSERT_TRUE(early);
    EXPECT_TRUE(early->IsDone());
    EXPECT_EQ(early->SecToBlockEnd, 1800);
    EXPECT_EQ(early->SpanSec, 18 * 3600);
    EXPECT_EQ(early->ElapsedSec, 18 * 3600);
    EXPECT_FALSE(early->SecToWarn);
    EXPECT_EQ(early->SecToBlock, -(6 * 3600 + 1800));

    // 03:00 Tuesday still belongs to Monday's usage day.
    const auto night = AlarmCountdown::For(block, QDateTime::fromSecsSinceEpoch(Local(tuesday, QTime(3, 0))), kBerlin);
    ASSERT_TRUE(night);
    EXPECT_EQ(*night, AlarmCountdown::OnDay(block, kMonday, Local(tuesday, QTime(3, 0)), kBerlin));
    EXPECT_EQ(night->SecToBlockEnd, 3 * 3600);
}

TEST(AlarmCountdown, AWarningCountsDownToItsRing)
{
    AlarmConfig warning = Warning(QTime(22, 0));
    const auto noon
        = AlarmCountdown::For(warning, QDateTime::fromSecsSinceEpoch(Local(kMonday, QTime(12, 0))), kBerlin);
    ASSERT_TRUE(noon);
    EXPECT_EQ(*noon, (AlarmCountdown { .ElapsedSec = 7 * 3600, .SpanSec = 17 * 3600, .SecToWarn = 10 * 3600 }));
    EXPECT_FALSE(noon->IsDone());
    EXPECT_EQ(noon->toString(),
        QStringLiteral("AlarmCountdown { ElapsedSec = 25200, SpanSec = 61200, SecToWarn = 36000, SecToBlock = , "
                       "SecToBlockEnd =  }"));

    // Before 05:00 of its day nothing has elapsed; an alarm at 05:00 has the smallest span.
    const auto dawn = AlarmCountdown::OnDay(Warning(QTime(5, 0)), kMonday, Local(kMonday, QTime(4, 0)), kBerlin);
    EXPECT_EQ(dawn.SpanSec, 1);
    EXPECT_EQ(dawn.ElapsedSec, 0);

    warning.Days = { DayOfWeek::Tuesday };
    EXPECT_FALSE(AlarmCountdown::For(warning, QDateTime::fromSecsSinceEpoch(Local(kMonday, QTime(12, 0))), kBerlin));
    EXPECT_THROW(AlarmCountdown::For(nullptr, QDateTime::currentDateTimeUtc(), kBerlin), std::invalid_argument);
}

} // namespace
} // namespace qv
