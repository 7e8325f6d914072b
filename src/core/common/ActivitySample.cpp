#include "common/ActivitySample.h"

#include "common/RecordText.h"

namespace qv {

QString ActivitySample::toString() const
{
    return RecordText(QStringLiteral("ActivitySample"))
        .add(QStringLiteral("At"), RecordText::of(At))
        .add(QStringLiteral("Foreground"), Foreground ? Foreground->toString() : QString())
        .add(QStringLiteral("State"), activityStateName(State))
        .add(QStringLiteral("InputIdle"), RecordText::of(InputIdle))
        .toString();
}

} // namespace qv
