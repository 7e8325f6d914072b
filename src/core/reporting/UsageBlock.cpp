#include "reporting/UsageBlock.h"

#include "common/RecordText.h"

namespace qv {

QString UsageBlock::toString() const
{
    return RecordText(QStringLiteral("UsageBlock"))
        .add(QStringLiteral("Item"), Item.toString())
        .add(QStringLiteral("StartTs"), RecordText::of(StartTs))
        .add(QStringLiteral("EndTs"), RecordText::of(EndTs))
        .add(QStringLiteral("Seconds"), RecordText::of(Seconds()))
        .toString();
}

} // namespace qv
