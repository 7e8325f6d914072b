#pragma once

#include "alarms/DayOfWeek.h"
#include "common/TimeSpan.h"
#include "guard/GroupConfig.h"
#include "storage/JsonTraits.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <cstdint>
#include <optional>

namespace qv {

// One alarm (an element of the setting "alarms"): at a clock time on chosen weekdays, or once on one
// usage day, it warns or blocks. The stored data with its defaults, and the clock arithmetic on it.
//
// Days are usage days (05:00 to 05:00 local, see WallClock): an alarm at 01:00 of a Monday rings in
// the night after Monday. "now" is given in Unix seconds; zones are the clock's zone.
struct AlarmConfig {
    // Identity of the alarm, part of its schedule keys; a new alarm gets a random UUID as 32 lower-case
    // hexadecimal digits without hyphens.
    QString Id = NewId();
    bool Enabled = true;
    // The user's text; blank means the generated text.
    QString Message = QStringLiteral("");
    // When it rings.
    QTime Time = QTime(22, 0);
    // When a block ends; none means three hours after Time.
    std::optional<QTime> EndTime;
    // Rings on Days; when off, only on OnceOn.
    bool Repeat = false;
    // Weekdays of a repeating alarm; all seven, Sunday first.
    QList<DayOfWeek> Days = EveryDay();
    // The one usage day of a non-repeating alarm.
    std::optional<QDate> OnceOn;
    // A warning may come again after it was given or answered.
    bool RemindAgain = false;
    GroupConfig WarnRestrict = StarterWarnRestrict();

    // Derived: EndTime when set, else Time + 3 hours (wrapping past midnight).
    QTime BlockEnd() const;
    // Derived: whether the alarm blocks (the RestrictEnabled of WarnRestrict). Setting it turns the
    // block to the value and the warning to its opposite, so the alarm does one or the other.
    bool IsRestrict() const { return WarnRestrict.RestrictEnabled; }
    void SetIsRestrict(bool restrict);
    // Derived: DescribeAction.
    QString DefaultMessage() const { return DescribeAction(); }
    // Derived: Message unless it is empty or white space, else DescribeAction.
    QString RingMessage() const;

    // "Alarm | 10:00 PM | Warning" (or "... | Restrict" when the alarm blocks).
    QString DescribeAction() const;

    // Whether the alarm rings on the usage day: it is on, warns or blocks, and the day is one of Days
    // (repeating) or OnceOn (not repeating).
    bool RingsOn(QDate day) const;
    // The ring moment on the usage day, in Unix seconds: Time on that day, a time before 05:00 falling on
    // the next calendar date.
    std::int64_t RingAt(QDate day, const QTimeZone& zone) const;
    // Whether the block of the day's ring runs at now: the alarm blocks, rings on the day, and now lies in
    // [ring moment, BlockEndOn(day)).
    bool BlocksFrom(QDate day, std::int64_t nowSec, const QTimeZone& zone) const;
    // Unix seconds at which the block of the day's ring ends: the first BlockEnd after the ring, within
    // the same usage day or the next (an end at or before the start gives the next day's).
    std::int64_t BlockEndOn(QDate day, const QTimeZone& zone) const;
    // Sets OnceOn to today when today's ring moment is still ahead of now, else to the next day.
    void ArmOnce(QDate today, std::int64_t nowSec, const QTimeZone& zone);
    // Whether moving Time to the new start keeps a sensible block window (before the end, shorter than a
    // day). Always true unless the alarm blocks and has an EndTime.
    bool CanStartAt(QTime newStart) const;
    // Whether moving the end to the new time keeps a sensible block window.
    bool CanEndAt(QTime newEnd) const;

    // The time from 05:00 to the end, taken in the usage day of the start: s(end) when s(start) < s(end),
    // else s(end) + 24 hours, where s is WallClock::SinceDayStart.
    static TimeSpan EndSinceDayStart(QTime start, QTime end);
    // The forward distance on the clock face from one time to another in whole minutes (0..1439);
    // seconds are ignored.
    static int MinutesAround(QTime from, QTime to);

    // The step after reading a stored alarm: the block starts at the ring and the alarm either warns or
    // blocks, never both.
    void AfterRead();

    // The starter warning with a repeat of 10 minutes and its snooze off (5 minutes, 1 a day); no block.
    static GroupConfig StarterWarnRestrict();
    // A new random id: 32 lower-case hexadecimal digits.
    static QString NewId();
    // All seven weekdays, Sunday first.
    static QList<DayOfWeek> EveryDay();

    bool operator==(const AlarmConfig&) const = default;
};

template <> struct JsonRecordTraits<AlarmConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<AlarmConfig>& info();
};

} // namespace qv
