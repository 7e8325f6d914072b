#include "monitoring/TitleMeaning.h"

#include "common/RecordText.h"

namespace qv {

QString TitleMeaning::toString() const
{
    return RecordText(QStringLiteral("TitleMeaning"))
        .add(QStringLiteral("IsSystem"), RecordText::of(IsSystem))
        .add(QStringLiteral("Site"), Site.value_or(QString()))
        .add(QStringLiteral("MatchedMembers"), MatchedMembers)
        .toString();
}

} // namespace qv
