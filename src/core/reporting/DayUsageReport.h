#pragma once

#include "reporting/RankedUsage.h"
#include "reporting/TimelineRow.h"
#include "reporting/UsageSummary.h"

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// One usage day as the usage screen shows it: the summary, the comparison figure of the day before,
// a bar per ranked item and the timeline rows. An immutable value.
struct DayUsageReport {
    QDate Day;
    QDate Today; // today when the report was made
    std::optional<QDate> FirstDay;
    UsageSummary Summary;
    std::optional<int> PreviousSec; // the day before: whole, or up to the same clock time for today
    RankedUsage Bars;
    std::vector<TimelineRow> Timeline;
    QTimeZone Zone; // the clock's zone, for drawing clock times
    std::optional<std::int64_t> LiveTs; // for today: the moment (Unix seconds) today was read up to

    bool IsToday() const { return Day == Today; }
    bool CanGoBack() const { return FirstDay && *FirstDay < Day; }
    bool CanGoForward() const { return Day < Today; }

    bool operator==(const DayUsageReport&) const = default;

    QString toString() const;
};

} // namespace qv
