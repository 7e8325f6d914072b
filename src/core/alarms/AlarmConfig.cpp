#include "alarms/AlarmConfig.h"

#include "common/WallClock.h"
#include "reporting/Format.h"
#include "storage/JsonRecord.h"

#include <QUuid>
#include <chrono>

namespace qv {

namespace {

constexpr int kDefaultBlockSec = 3 * 3600;
constexpr int kMinutesPerDay = 1440;
constexpr int kHalfDayMinutes = 720;

// The span in minutes of a window from `from` to `to` on the clock face; a full day when they meet.
int WindowMinutes(QTime from, QTime to)
{
    const int minutes = AlarmConfig::MinutesAround(from, to);
    return minutes == 0 ? kMinutesPerDay : minutes;
}

} // namespace

QTime AlarmConfig::BlockEnd() const
{
    return EndTime ? *EndTime : Time.addSecs(kDefaultBlockSec);
}

void AlarmConfig::SetIsRestrict(bool restrict)
{
    WarnRestrict.RestrictEnabled = restrict;
    WarnRestrict.WarnEnabled = !restrict;
}

QString AlarmConfig::RingMessage() const
{
    return Message.trimmed().isEmpty() ? DescribeAction() : Message;
}

QString AlarmConfig::DescribeAction() const
{
    const TimeSpan sinceMidnight = std::chrono::milliseconds(Time.msecsSinceStartOfDay());
    return QStringLiteral("Alarm | ") + Format::TimeOfDay(sinceMidnight) + QStringLiteral(" | ")
        + (IsRestrict() ? QStringLiteral("Restrict") : QStringLiteral("Warning"));
}

bool AlarmConfig::RingsOn(QDate day) const
{
    if (!Enabled || (!WarnRestrict.WarnEnabled && !WarnRestrict.RestrictEnabled) || !day.isValid()) {
        return false;
    }
    if (Repeat) {
        return Days.contains(fromQtDayOfWeek(day.dayOfWeek()));
    }
    return OnceOn == day;
}

std::int64_t AlarmConfig::RingAt(QDate day, const QTimeZone& zone) const
{
    return WallClock::ClockOnDay(day, Time, zone);
}

bool AlarmConfig::BlocksFrom(QDate day, std::int64_t nowSec, const QTimeZone& zone) const
{
    return IsRestrict() && RingsOn(day) && nowSec >= RingAt(day, zone) && nowSec < BlockEndOn(day, zone);
}

std::int64_t AlarmConfig::BlockEndOn(QDate day, const QTimeZone& zone) const
{
    // Local wall-clock arithmetic from the day's midnight, then one conversion with the zone.
    const TimeSpan sinceMidnight = std::chrono::hours(WallClock::kDayStartHour) + EndSinceDayStart(Time, BlockEnd());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceMidnight).count();
    const QDate date = day.addDays(seconds / 86400);
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds % 86400));
    return WallClock::ToUtcSeconds(date, time, zone);
}

void AlarmConfig::ArmOnce(QDate today, std::int64_t nowSec, const QTimeZone& zone)
{
    OnceOn = RingAt(today, zone) > nowSec ? today : today.addDays(1);
}

bool AlarmConfig::CanStartAt(QTime newStart) const
{
    if (!IsRestrict() || !EndTime) {
        return true;
    }
    const int span = WindowMinutes(Time, *EndTime);
    const int moved = MinutesAround(Time, newStart);
    return moved <= kHalfDayMinutes ? moved < span : span < moved;
}

bool AlarmConfig::CanEndAt(QTime newEnd) const
{
    const int span = WindowMinutes(Time, BlockEnd());
    const int back = MinutesAround(newEnd, BlockEnd());
    return back <= kHalfDayMinutes ? back < span : span < back;
}

TimeSpan AlarmConfig::EndSinceDayStart(QTime start, QTime end)
{
    const TimeSpan startSince = WallClock::SinceDayStart(start);
    const TimeSpan endSince = WallClock::SinceDayStart(end);
    return startSince < endSince ? endSince : endSince + std::chrono::hours(24);
}

int AlarmConfig::MinutesAround(QTime from, QTime to)
{
    const int delta = to.hour() * 60 + to.minute() - from.hour() * 60 - from.minute();
    return (delta + kMinutesPerDay) % kMinutesPerDay;
}

void AlarmConfig::AfterRead()
{
    WarnRestrict.RestrictAfterMinutes = 0;
    SetIsRestrict(IsRestrict());
}

GroupConfig AlarmConfig::StarterWarnRestrict()
{
    GroupConfig config = GroupConfig::WithStarterWarning();
    config.SetWarnRepeatMin(10);
    config.WarnSnooze = SnoozeConfig();
    return config;
}

QList<DayOfWeek> AlarmConfig::EveryDay()
{
    // One shared list: each new alarm holds a reference to it until its days are changed.
    static const QList<DayOfWeek> days { DayOfWeek::Sunday, DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
        DayOfWeek::Thursday, DayOfWeek::Friday, DayOfWeek::Saturday };
    return days;
}

QString AlarmConfig::NewId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

const JsonRecordInfo<AlarmConfig>& JsonRecordTraits<AlarmConfig>::info()
{
    static const JsonRecordInfo<AlarmConfig> info(
        {
            jsonMember("Id", &AlarmConfig::Id),
            jsonMember("Enabled", &AlarmConfig::Enabled),
            jsonMember("Message", &AlarmConfig::Message),
            jsonMember("Time", &AlarmConfig::Time),
            jsonMember("EndTime", &AlarmConfig::EndTime),
            jsonMember("Repeat", &AlarmConfig::Repeat),
            jsonMember("Days", &AlarmConfig::Days),
            jsonMember("OnceOn", &AlarmConfig::OnceOn),
            jsonMember("RemindAgain", &AlarmConfig::RemindAgain),
            jsonMember("WarnRestrict", &AlarmConfig::WarnRestrict),
        },
        [](AlarmConfig& alarm) { alarm.AfterRead(); });
    return info;
}

} // namespace qv
