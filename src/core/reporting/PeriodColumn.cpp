#include "reporting/PeriodColumn.h"

#include "common/RecordText.h"
#include "reporting/ReportText.h"

#include <cstdint>

namespace qv {

int PeriodColumn::TotalSec() const
{
    std::int64_t total = OtherSec;
    for (const ItemSeconds& segment : Segments) {
        total += segment.Seconds;
    }
    return static_cast<int>(total);
}

QString PeriodColumn::toString() const
{
    return RecordText(QStringLiteral("PeriodColumn"))
        .add(QStringLiteral("Start"), ReportText::Of(Start))
        .add(QStringLiteral("End"), ReportText::Of(End))
        .add(QStringLiteral("Segments"), ReportText::List(Segments))
        .add(QStringLiteral("OtherSec"), RecordText::of(OtherSec))
        .add(QStringLiteral("IsFuture"), RecordText::of(IsFuture))
        .add(QStringLiteral("TotalSec"), RecordText::of(TotalSec()))
        .toString();
}

} // namespace qv
