#pragma once

#include "reporting/UsageSlice.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qv {

// One row of the hour-by-weekday heat map: a day's seconds per local clock hour (index 0 is midnight
// to 1 am), or the average of the weekday's days when there is no date. An immutable value.
struct HeatDay {
    Qt::DayOfWeek Weekday = Qt::Monday;
    std::optional<QDate> Date;
    UsageSlice::HourCounters Hours {};

    bool operator==(const HeatDay&) const = default;

    QString toString() const;
};

} // namespace qv
