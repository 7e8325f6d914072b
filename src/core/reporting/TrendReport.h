#pragma once

#include "reporting/TrendWeek.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

// The four-week trend of daily averages, oldest week first. An immutable value.
struct TrendReport {
    QDate Today;
    std::optional<QDate> FirstDay;
    std::vector<TrendWeek> Weeks;

    // Days from the first recorded day to today, both counted; 0 with no first day.
    int DaysRecorded() const;

    bool operator==(const TrendReport&) const = default;

    QString toString() const;
};

} // namespace qv
