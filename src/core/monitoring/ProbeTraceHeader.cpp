#include "monitoring/ProbeTraceHeader.h"

#include "common/RecordText.h"

namespace qv {

QString ProbeTraceHeader::toString() const
{
    return RecordText(QStringLiteral("ProbeTraceHeader"))
        .add(QStringLiteral("Version"), RecordText::of(Version))
        .add(QStringLiteral("Zone"), Zone.value_or(QString()))
        .toString();
}

} // namespace qv
