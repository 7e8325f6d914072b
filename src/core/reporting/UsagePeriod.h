#pragma once

#include <QString>

namespace qv {

// The spans the period report covers.
enum class UsagePeriod : int {
    Week = 0,
    Month = 1,
    AllTime = 2,
};

// The declared name, e.g. "AllTime"; a value outside the enumeration gives its number as text.
QString usagePeriodName(UsagePeriod period);

} // namespace qv
