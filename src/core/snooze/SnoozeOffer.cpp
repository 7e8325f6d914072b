#include "snooze/SnoozeOffer.h"

#include "common/RecordText.h"

namespace qv {

QString SnoozeOffer::toString() const
{
    return RecordText(QStringLiteral("SnoozeOffer"))
        .add(QStringLiteral("Enabled"), RecordText::of(Enabled))
        .add(QStringLiteral("Minutes"), RecordText::of(Minutes))
        .add(QStringLiteral("Remaining"), RecordText::of(Remaining))
        .add(QStringLiteral("Available"), RecordText::of(Available()))
        .toString();
}

} // namespace qv
