#include "guard/RestrictBlock.h"

#include "common/RecordText.h"

namespace qv {

QString RestrictBlock::toString() const
{
    return RecordText(QStringLiteral("RestrictBlock"))
        .add(QStringLiteral("Group"), Group ? Group->Name : QString())
        .add(QStringLiteral("UsedSecToday"), RecordText::of(UsedSecToday))
        .add(QStringLiteral("Target"), Target.toString())
        .add(QStringLiteral("Reason"), restrictReasonName(Reason))
        .add(QStringLiteral("Snooze"), Snooze.toString())
        .toString();
}

} // namespace qv
