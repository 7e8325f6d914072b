#include "usage/UsageItem.h"

#include "common/RecordText.h"

namespace qv {

QString UsageItem::toString() const
{
    return RecordText(QStringLiteral("UsageItem"))
        .add(QStringLiteral("Kind"), usageKindName(Kind))
        .add(QStringLiteral("Name"), Name)
        .toString();
}

} // namespace qv
