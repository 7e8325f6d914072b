#pragma once

#include "alarms/DayOfWeek.h"
#include "guard/GroupConfig.h"
#include "storage/JsonTraits.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace qv {

// One alarm (an element of the setting "alarms"): at a clock time on chosen weekdays, or once on one
// usage day, it warns or blocks. This is the stored data with its defaults.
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
    QList<DayOfWeek> Days { DayOfWeek::Sunday, DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
        DayOfWeek::Thursday, DayOfWeek::Friday, DayOfWeek::Saturday };
    // The one usage day of a non-repeating alarm.
    std::optional<QDate> OnceOn;
    // A warning may come again after it was given or answered.
    bool RemindAgain = false;
    GroupConfig WarnRestrict = StarterWarnRestrict();

    // The starter warning with a repeat of 10 minutes and its snooze off (5 minutes, 1 a day); no block.
    static GroupConfig StarterWarnRestrict();
    // A new random id: 32 lower-case hexadecimal digits.
    static QString NewId();

    bool operator==(const AlarmConfig&) const = default;
};

template <> struct JsonRecordTraits<AlarmConfig> {
    static constexpr bool isRecord = true;
    static const JsonRecordInfo<AlarmConfig>& info();
};

} // namespace qv
