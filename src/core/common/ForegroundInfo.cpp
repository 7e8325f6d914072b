#include "common/ForegroundInfo.h"

#include "common/RecordText.h"

namespace qv {

QString ForegroundInfo::toString() const
{
    return RecordText(QStringLiteral("ForegroundInfo"))
        .add(QStringLiteral("WindowId"), RecordText::of(WindowId))
        .add(QStringLiteral("ProcessId"), RecordText::of(ProcessId))
        .add(QStringLiteral("App"), App)
        .add(QStringLiteral("Title"), Title)
        .toString();
}

} // namespace qv
