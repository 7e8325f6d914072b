#include "reporting/TimelineRow.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

namespace qv {

QString TimelineRow::toString() const
{
    return RecordText(QStringLiteral("TimelineRow"))
        .add(QStringLiteral("Item"), ReportText::Optional(Item))
        .add(QStringLiteral("Blocks"), ReportText::List(Blocks))
        .toString();
}

} // namespace qv
