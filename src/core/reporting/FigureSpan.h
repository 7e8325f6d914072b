#pragma once

#include <QString>

namespace qv {

// What a run of a display text is, so that digits and units can be drawn in different styles.
enum class FigureSpanKind : int {
    Text = 0,
    Number = 1,
    Unit = 2,
    UnitLabel = 3,
};

// The declared name, e.g. "UnitLabel".
QString figureSpanKindName(FigureSpanKind kind);

// One run of a display text: `Length` UTF-16 code units from index `Start`. A value record.
struct FigureSpan {
    int Start = 0;
    int Length = 0;
    FigureSpanKind Kind = FigureSpanKind::Text;

    bool operator==(const FigureSpan&) const = default;

    // "FigureSpan { Start = 0, Length = 2, Kind = Number }"
    QString toString() const;
};

} // namespace qv
