#include "reporting/HeatDay.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

#include <QLocale>
#include <vector>

namespace qv {

QString HeatDay::toString() const
{
    return RecordText(QStringLiteral("HeatDay"))
        .add(QStringLiteral("Weekday"), QLocale::c().dayName(Weekday))
        .add(QStringLiteral("Date"), ReportText::Optional(Date))
        .add(QStringLiteral("Hours"), ReportText::List(std::vector<int>(Hours.begin(), Hours.end())))
        .toString();
}

} // namespace qv
