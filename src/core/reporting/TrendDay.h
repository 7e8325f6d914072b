#pragma once

#include "reporting/TrendDayKind.h"

#include <QDate>
#include <QString>

namespace qv {

// One day of the trend chart. An immutable value.
struct TrendDay {
    QDate Date;
    int Seconds = 0;
    TrendDayKind Kind = TrendDayKind::Empty;

    bool operator==(const TrendDay&) const = default;

    QString toString() const;
};

} // namespace qv
