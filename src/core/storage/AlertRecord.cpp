#include "storage/AlertRecord.h"

#include "common/RecordText.h"

namespace qv {

QString AlertRecord::toString() const
{
    return RecordText(QStringLiteral("AlertRecord"))
        .add(QStringLiteral("When"), RecordText::of(When))
        .add(QStringLiteral("Day"), Day.isValid() ? Day.toString(QStringLiteral("MM/dd/yyyy")) : QString())
        .add(QStringLiteral("Kind"), alertKindName(Kind))
        .add(QStringLiteral("Source"), Source)
        .add(QStringLiteral("Message"), Message)
        .toString();
}

} // namespace qv
