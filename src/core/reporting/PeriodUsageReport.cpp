#include "reporting/PeriodUsageReport.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

#include <algorithm>

namespace qv {

bool PeriodUsageReport::CanGoBack() const
{
    return Range.Period != UsagePeriod::AllTime && FirstDay && *FirstDay < Range.Start;
}

bool PeriodUsageReport::CanGoForward() const
{
    return Range.Period != UsagePeriod::AllTime && Range.End < Today;
}

int PeriodUsageReport::PassedDays() const
{
    if (!FirstDay) {
        return 0;
    }
    const QDate from = std::max(Range.Start, *FirstDay);
    const QDate to = std::min(Range.End, Today);
    return from <= to ? static_cast<int>(from.daysTo(to) + 1) : 0;
}

QString PeriodUsageReport::toString() const
{
    return RecordText(QStringLiteral("PeriodUsageReport"))
        .add(QStringLiteral("Range"), Range.toString())
        .add(QStringLiteral("Today"), ReportText::Of(Today))
        .add(QStringLiteral("FirstDay"), ReportText::Optional(FirstDay))
        .add(QStringLiteral("Summary"), Summary.toString())
        .add(QStringLiteral("DailyAverageSec"), RecordText::of(DailyAverageSec))
        .add(QStringLiteral("PreviousAverageSec"), ReportText::Optional(PreviousAverageSec))
        .add(QStringLiteral("Legend"), Legend.toString())
        .add(QStringLiteral("Pick"), ReportText::Optional(Pick))
        .add(QStringLiteral("Columns"), ReportText::List(Columns))
        .add(QStringLiteral("Heat"), ReportText::List(Heat))
        .add(QStringLiteral("IsCurrent"), RecordText::of(IsCurrent()))
        .add(QStringLiteral("CanGoBack"), RecordText::of(CanGoBack()))
        .add(QStringLiteral("CanGoForward"), RecordText::of(CanGoForward()))
        .add(QStringLiteral("PassedDays"), RecordText::of(PassedDays()))
        .toString();
}

} // namespace qv
