#include "reporting/PeriodRange.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

namespace qv {

QString PeriodRange::toString() const
{
    return RecordText(QStringLiteral("PeriodRange"))
        .add(QStringLiteral("Period"), usagePeriodName(Period))
        .add(QStringLiteral("Start"), ReportText::Of(Start))
        .add(QStringLiteral("End"), ReportText::Of(End))
        .toString();
}

PeriodRange PeriodRange::Containing(UsagePeriod period, QDate anchor, QDate first, QDate today)
{
    switch (period) {
    case UsagePeriod::Week:
        return WeekOf(anchor);
    case UsagePeriod::Month:
        return MonthOf(anchor);
    case UsagePeriod::AllTime:
        break;
    }
    return PeriodRange { .Period = UsagePeriod::AllTime, .Start = first, .End = today };
}

PeriodRange PeriodRange::WeekOf(QDate date)
{
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    return PeriodRange { .Period = UsagePeriod::Week, .Start = monday, .End = monday.addDays(6) };
}

PeriodRange PeriodRange::MonthOf(QDate date)
{
    const QDate first(date.year(), date.month(), 1);
    return PeriodRange { .Period = UsagePeriod::Month, .Start = first, .End = first.addDays(first.daysInMonth() - 1) };
}

PeriodRange PeriodRange::Previous() const
{
    switch (Period) {
    case UsagePeriod::Week:
        return WeekOf(Start.addDays(-7));
    case UsagePeriod::Month:
        return MonthOf(Start.addMonths(-1));
    case UsagePeriod::AllTime:
        break;
    }
    return *this;
}

} // namespace qv
