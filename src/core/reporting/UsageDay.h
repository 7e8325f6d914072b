#pragma once

#include "reporting/UsageSlice.h"
#include "reporting/UseSpan.h"
#include "usage/UsageFilter.h"

#include <QDate>
#include <map>
#include <optional>

namespace qv {

// The usage of one usage day: a slice per view, the session count and longest session, and the first
// and last use. Immutable once made; a day after today has no slices.
class UsageDay {
public:
    using SliceMap = std::map<UsageFilter, UsageSlice>;

    UsageDay(QDate day, SliceMap slices, int sessionCount, int longestSessionSec, std::optional<UseSpan> span);

    QDate Day() const { return m_day; }
    const SliceMap& Slices() const { return m_slices; }
    // The view's slice, or the shared empty slice when the day does not have that view.
    const UsageSlice& Slice(UsageFilter filter) const;
    // The TotalSec of the All slice; 0 when there is none.
    int TotalSec() const { return m_totalSec; }
    int SessionCount() const { return m_sessionCount; }
    int LongestSessionSec() const { return m_longestSessionSec; }
    // None when nothing counted.
    const std::optional<UseSpan>& Span() const { return m_span; }

private:
    QDate m_day;
    SliceMap m_slices;
    int m_totalSec = 0;
    int m_sessionCount = 0;
    int m_longestSessionSec = 0;
    std::optional<UseSpan> m_span;
};

} // namespace qv
