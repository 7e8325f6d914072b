#include "reporting/TrendWeek.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

namespace qv {

QString TrendWeek::toString() const
{
    return RecordText(QStringLiteral("TrendWeek"))
        .add(QStringLiteral("Start"), ReportText::Of(Start))
        .add(QStringLiteral("Days"), ReportText::List(Days))
        .add(QStringLiteral("AverageSec"), ReportText::Optional(AverageSec))
        .add(QStringLiteral("Change"), ReportText::Optional(Change))
        .toString();
}

} // namespace qv
