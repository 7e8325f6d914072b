#pragma once

#include "reporting/AppUsageRow.h"

#include <vector>

namespace qv {

// The apps and the sites used on one day, most used first.
struct DailyUsage {
    std::vector<AppUsageRow> Apps;
    std::vector<AppUsageRow> Sites;
};

} // namespace qv
