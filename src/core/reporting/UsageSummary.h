#pragma once

#include "common/TimeSpan.h"
#include "reporting/ItemSeconds.h"
#include "reporting/UsageTotals.h"
#include "reporting/UseSpan.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qv {

// The summary line of a day or a period: total screen time, top app and top web site, sessions, and
// the usual first and last use. An immutable value; the static operations are pure.
struct UsageSummary {
    int TotalSec = 0;
    std::optional<ItemSeconds> TopApp;
    std::optional<ItemSeconds> TopWebsite;
    int SessionCount = 0;
    int LongestSessionSec = 0;
    std::optional<UseSpan> Span; // the usual first and last use

    bool operator==(const UsageSummary&) const = default;

    QString toString() const;

    // The summary of the days; today's last use counts only while no earlier day has one. The
    // pointer form throws std::invalid_argument naming "days" for a missing list.
    static UsageSummary Of(const UsageTotals::DayList& days, QDate today);
    static UsageSummary Of(const UsageTotals::DayList* days, QDate today);
    // The same with the days' seconds in the Apps and the Websites views already added up.
    static UsageSummary Of(const UsageTotals::DayList& days, QDate today, const UsageTotals::SecondsMap& apps,
        const UsageTotals::SecondsMap& websites);

    // The mean first use of the days with a span, and the mean last use of those before today (of
    // all of them when none lies before today); none when no day has a span.
    static std::optional<UseSpan> AverageSpan(const UsageTotals::DayList& days, QDate today);

    // The mean in seconds, rounded to whole seconds with halves to even; 0 for no spans.
    static TimeSpan Average(const std::vector<TimeSpan>& spans);

    // The item with the most seconds (ties: first by name in ordinal order), leaving out items without
    // seconds and a browser's other pages; none when no item qualifies.
    static std::optional<ItemSeconds> Top(const UsageTotals::SecondsMap& seconds);
};

} // namespace qv
