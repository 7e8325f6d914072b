#include "reporting/RankedUsage.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

namespace qv {

QString RankedUsage::toString() const
{
    return RecordText(QStringLiteral("RankedUsage"))
        .add(QStringLiteral("Named"), ReportText::List(Named))
        .add(QStringLiteral("OtherSec"), RecordText::of(OtherSec))
        .add(QStringLiteral("OtherCount"), RecordText::of(OtherCount))
        .toString();
}

} // namespace qv
