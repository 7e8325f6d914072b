#include "reporting/TrendDay.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

namespace qv {

QString TrendDay::toString() const
{
    return RecordText(QStringLiteral("TrendDay"))
        .add(QStringLiteral("Date"), ReportText::Of(Date))
        .add(QStringLiteral("Seconds"), RecordText::of(Seconds))
        .add(QStringLiteral("Kind"), trendDayKindName(Kind))
        .toString();
}

} // namespace qv
