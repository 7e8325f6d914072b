#pragma once

#include "reporting/HeatDay.h"
#include "reporting/PeriodColumn.h"
#include "reporting/PeriodRange.h"
#include "reporting/RankedUsage.h"
#include "reporting/UsageSummary.h"
#include "usage/UsageItem.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

// A week, a month or all time as the usage screen shows it: the summary, the daily average against
// the period before, the legend of top items, the stacked columns and the heat map. An immutable value.
struct PeriodUsageReport {
    PeriodRange Range;
    QDate Today;
    std::optional<QDate> FirstDay;
    UsageSummary Summary;
    int DailyAverageSec = 0;
    std::optional<int> PreviousAverageSec;
    RankedUsage Legend;
    std::optional<UsageItem> Pick; // only when it is one of the legend's named items
    std::vector<PeriodColumn> Columns;
    std::vector<HeatDay> Heat; // seven rows

    bool IsCurrent() const { return Range.Contains(Today); }
    bool CanGoBack() const;
    bool CanGoForward() const;
    // Days from the later of the range's start and the first day to the earlier of its end and today.
    int PassedDays() const;

    bool operator==(const PeriodUsageReport&) const = default;

    QString toString() const;
};

} // namespace qv
