#include "GuardPromptSetup.h"

#include "common/RecordText.h"

namespace qv {

QString GuardPromptSetup::toString() const
{
    return RecordText(QStringLiteral("GuardPromptSetup"))
        .add(QStringLiteral("GroupId"), RecordText::of(GroupId))
        .add(QStringLiteral("TargetWindowId"), RecordText::of(TargetWindowId))
        .add(QStringLiteral("Reason"), Reason)
        .add(QStringLiteral("Snooze"), Snooze.toString())
        .add(QStringLiteral("StaySec"), RecordText::of(StaySec))
        .add(QStringLiteral("SentenceRequired"), RecordText::of(SentenceRequired))
        .add(QStringLiteral("ClosesItself"), RecordText::of(ClosesItself))
        .add(QStringLiteral("ReasonDetail"), ReasonDetail)
        .add(QStringLiteral("ShakeAllowed"), RecordText::of(ShakeAllowed))
        .toString();
}

} // namespace qv
