#include "reporting/UsageStretch.h"

#include "common/RecordText.h"

namespace qv {

QString UsageStretch::toString() const
{
    return RecordText(QStringLiteral("UsageStretch"))
        .add(QStringLiteral("Attribution"), Attribution.toString())
        .add(QStringLiteral("StartTs"), RecordText::of(StartTs))
        .add(QStringLiteral("EndTs"), RecordText::of(EndTs))
        .add(QStringLiteral("Seconds"), RecordText::of(Seconds()))
        .toString();
}

std::optional<UsageBlock> UsageStretch::In(UsageFilter filter) const
{
    std::optional<UsageItem> item = UsageAttribution::In(Attribution, filter);
    if (!item) {
        return std::nullopt;
    }
    return UsageBlock { .Item = std::move(*item), .StartTs = StartTs, .EndTs = EndTs };
}

} // namespace qv
