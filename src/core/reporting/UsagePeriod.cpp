#include "reporting/UsagePeriod.h"

namespace qv {

QString usagePeriodName(UsagePeriod period)
{
    switch (period) {
    case UsagePeriod::Week:
        return QStringLiteral("Week");
    case UsagePeriod::Month:
        return QStringLiteral("Month");
    case UsagePeriod::AllTime:
        return QStringLiteral("AllTime");
    }
    return QString::number(static_cast<int>(period));
}

} // namespace qv
