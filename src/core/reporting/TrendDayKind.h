#pragma once

#include <QString>

namespace qv {

// What a day of the trend chart stands for.
enum class TrendDayKind : int {
    Empty = 0, // before the first recorded day, or nothing recorded
    Recorded = 1,
    Today = 2,
    Future = 3,
};

// The declared name, e.g. "Recorded"; a value outside the enumeration gives its number as text.
QString trendDayKindName(TrendDayKind kind);

} // namespace qv
