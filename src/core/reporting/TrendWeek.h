#pragma once

#include "reporting/TrendDay.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

// One week of the trend: its seven days from Monday, its daily average, and the change of that
// average against the week before as a fraction (0.25 is a quarter more). An immutable value.
struct TrendWeek {
    QDate Start; // a Monday
    std::vector<TrendDay> Days;
    std::optional<int> AverageSec;
    std::optional<double> Change;

    bool operator==(const TrendWeek&) const = default;

    QString toString() const;
};

} // namespace qv
