#include "alarms/AlarmPrompt.h"

#include "common/RecordText.h"

namespace qv {

QString AlarmPrompt::toString() const
{
    return RecordText(QStringLiteral("AlarmPrompt"))
        .add(QStringLiteral("AlarmId"), AlarmId)
        .add(QStringLiteral("Message"), Message)
        .add(QStringLiteral("Time"), Time.isValid() ? Time.toString(QStringLiteral("HH:mm")) : QString())
        .add(QStringLiteral("Snooze"), Snooze.toString())
        .add(QStringLiteral("WindowId"), RecordText::of(WindowId))
        .add(QStringLiteral("Missed"), RecordText::of(Missed))
        .toString();
}

} // namespace qv
