#include "guard/OveruseWarning.h"

#include "common/RecordText.h"

namespace qv {

QString OveruseWarning::toString() const
{
    return RecordText(QStringLiteral("OveruseWarning"))
        .add(QStringLiteral("Group"), Group ? Group->Name : QString())
        .add(QStringLiteral("UsedSecToday"), RecordText::of(UsedSecToday))
        .add(QStringLiteral("Target"), Target.toString())
        .add(QStringLiteral("Snooze"), Snooze.toString())
        .toString();
}

} // namespace qv
