#include "reporting/ItemSeconds.h"

#include "common/RecordText.h"

namespace qv {

QString ItemSeconds::toString() const
{
    return RecordText(QStringLiteral("ItemSeconds"))
        .add(QStringLiteral("Item"), Item.toString())
        .add(QStringLiteral("Seconds"), RecordText::of(Seconds))
        .toString();
}

} // namespace qv
