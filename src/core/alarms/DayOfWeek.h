#pragma once

#include "storage/JsonTraits.h"

#include <QString>
#include <optional>

namespace qv {

// A day of the week as the alarms store it: Sunday = 0 to Saturday = 6, stored by name.
// (Qt::DayOfWeek counts Monday = 1 to Sunday = 7; convert with fromQtDayOfWeek / toQtDayOfWeek.)
enum class DayOfWeek : int {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

// "Sunday" .. "Saturday".
QString dayOfWeekName(DayOfWeek day);
// Qt's 1 (Monday) .. 7 (Sunday), as QDate::dayOfWeek gives it.
DayOfWeek fromQtDayOfWeek(int qtDay);
int toQtDayOfWeek(DayOfWeek day);

template <> struct JsonEnumTraits<DayOfWeek> {
    static constexpr bool isEnum = true;
    static constexpr int count = 7;
    static QString name(int index) { return dayOfWeekName(static_cast<DayOfWeek>(index)); }
};

} // namespace qv
