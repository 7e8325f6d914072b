#pragma once

#include "reporting/ItemSeconds.h"

#include <QDate>
#include <QString>
#include <vector>

namespace qv {

// One stacked column of a period chart: a day, or a month as the daily average of its recorded days.
// An immutable value.
struct PeriodColumn {
    QDate Start;
    QDate End;
    std::vector<ItemSeconds> Segments; // the legend's items in legend order, or the one picked item
    int OtherSec = 0; // the items outside the legend; 0 with a pick
    bool IsFuture = false;

    int TotalSec() const;

    bool operator==(const PeriodColumn&) const = default;

    QString toString() const;
};

} // namespace qv
