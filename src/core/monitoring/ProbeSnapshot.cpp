#include "monitoring/ProbeSnapshot.h"

#include "common/RecordText.h"

#include <QLocale>

namespace qv {

QString ProbeSnapshot::toString() const
{
    return RecordText(QStringLiteral("ProbeSnapshot"))
        .add(QStringLiteral("Ts"), RecordText::of(Ts))
        .add(QStringLiteral("Foreground"), Foreground ? Foreground->toString() : QString())
        .add(QStringLiteral("IdleSec"), QString::number(IdleSec, 'g', QLocale::FloatingPointShortest))
        .add(QStringLiteral("Locked"), RecordText::of(Locked))
        .toString();
}

} // namespace qv
