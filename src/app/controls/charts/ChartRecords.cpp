#include "ChartRecords.h"

#include <algorithm>
#include <climits>

namespace qv {

int StackedColumn::TotalSec() const
{
    long long total = 0;
    for (const StackedSegment& segment : Segments) {
        total += segment.Seconds;
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

} // namespace qv
