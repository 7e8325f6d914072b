#include "reporting/FigureSpan.h"

#include "common/RecordText.h"

#include <array>

namespace qv {

QString figureSpanKindName(FigureSpanKind kind)
{
    static constexpr std::array<const char*, 4> kNames { "Text", "Number", "Unit", "UnitLabel" };
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? QString::fromLatin1(kNames[index]) : QString::number(static_cast<int>(kind));
}

QString FigureSpan::toString() const
{
    return RecordText(QStringLiteral("FigureSpan"))
        .add(QStringLiteral("Start"), RecordText::of(Start))
        .add(QStringLiteral("Length"), RecordText::of(Length))
        .add(QStringLiteral("Kind"), figureSpanKindName(Kind))
        .toString();
}

} // namespace qv
