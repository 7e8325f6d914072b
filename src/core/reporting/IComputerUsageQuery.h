#pragma once

#include "reporting/DayUsageReport.h"
#include "reporting/PeriodUsageReport.h"
#include "reporting/TrendReport.h"
#include "reporting/UsagePeriod.h"
#include "usage/UsageFilter.h"
#include "usage/UsageItem.h"

#include <QDate>
#include <optional>

namespace qv {

// The usage reports the screens ask for: a day, today against the same time yesterday, a week, a
// month or all time, and the four-week trend.
class IComputerUsageQuery {
public:
    virtual ~IComputerUsageQuery() = default;

    // The report of the usage day (today when none is given or the day lies after today) in the view.
    virtual DayUsageReport Day(std::optional<QDate> day, UsageFilter filter) = 0;
    // The counted seconds of yesterday up to the current clock time; none when yesterday lies before
    // the first recorded day.
    virtual std::optional<int> SameTimeYesterdaySec() = 0;
    // The report of the period around the anchor (today when none is given) in the view, with the
    // picked item singled out when it is one of the top items.
    virtual PeriodUsageReport Period(
        UsagePeriod period, std::optional<QDate> anchor, UsageFilter filter, std::optional<UsageItem> pick)
        = 0;
    // The daily averages of this week and the three before it.
    virtual TrendReport Trend() = 0;

protected:
    IComputerUsageQuery() = default;
    IComputerUsageQuery(const IComputerUsageQuery&) = default;
    IComputerUsageQuery& operator=(const IComputerUsageQuery&) = default;
};

} // namespace qv
