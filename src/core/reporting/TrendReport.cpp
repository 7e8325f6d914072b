#include "reporting/TrendReport.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

#include <algorithm>

namespace qv {

int TrendReport::DaysRecorded() const
{
    if (!FirstDay) {
        return 0;
    }
    return static_cast<int>(std::max<qint64>(0, FirstDay->daysTo(Today) + 1));
}

QString TrendReport::toString() const
{
    return RecordText(QStringLiteral("TrendReport"))
        .add(QStringLiteral("Today"), ReportText::Of(Today))
        .add(QStringLiteral("FirstDay"), ReportText::Optional(FirstDay))
        .add(QStringLiteral("Weeks"), ReportText::List(Weeks))
        .add(QStringLiteral("DaysRecorded"), RecordText::of(DaysRecorded()))
        .toString();
}

} // namespace qv
