#include "reporting/AppUsageRow.h"

#include "common/RecordText.h"

namespace qv {

QString AppUsageRow::toString() const
{
    return RecordText(QStringLiteral("AppUsageRow"))
        .add(QStringLiteral("App"), App)
        .add(QStringLiteral("Site"), Site.value_or(QString()))
        .toString();
}

} // namespace qv
