#include "reporting/TrendDayKind.h"

namespace qv {

QString trendDayKindName(TrendDayKind kind)
{
    switch (kind) {
    case TrendDayKind::Empty:
        return QStringLiteral("Empty");
    case TrendDayKind::Recorded:
        return QStringLiteral("Recorded");
    case TrendDayKind::Today:
        return QStringLiteral("Today");
    case TrendDayKind::Future:
        return QStringLiteral("Future");
    }
    return QString::number(static_cast<int>(kind));
}

} // namespace qv
