#include "reporting/DayUsageReport.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

namespace qv {

QString DayUsageReport::toString() const
{
    return RecordText(QStringLiteral("DayUsageReport"))
        .add(QStringLiteral("Day"), ReportText::Of(Day))
        .add(QStringLiteral("Today"), ReportText::Of(Today))
        .add(QStringLiteral("FirstDay"), ReportText::Optional(FirstDay))
        .add(QStringLiteral("Summary"), Summary.toString())
        .add(QStringLiteral("PreviousSec"), ReportText::Optional(PreviousSec))
        .add(QStringLiteral("Bars"), Bars.toString())
        .add(QStringLiteral("Timeline"), ReportText::List(Timeline))
        .add(QStringLiteral("Zone"), QString::fromUtf8(Zone.id()))
        .add(QStringLiteral("LiveTs"), ReportText::Optional(LiveTs))
        .add(QStringLiteral("IsToday"), RecordText::of(IsToday()))
        .add(QStringLiteral("CanGoBack"), RecordText::of(CanGoBack()))
        .add(QStringLiteral("CanGoForward"), RecordText::of(CanGoForward()))
        .toString();
}

} // namespace qv
