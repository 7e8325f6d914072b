#pragma once

#include "reporting/FigureSpan.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace qv {

// Cuts a display text ("1h 05m", "12:30 PM", "Limit (min)") into runs of plain text, numbers, unit
// words and parenthesised unit labels. Stateless; callable from any thread.
//
// A number starts at an ASCII digit and runs over digits, taking a '.' or ':' that sits between two
// digits ("12:30", "2.5", "1.2.3"). A unit word directly after a number, or after one blank, is a
// Unit run; the unit words ("h", "m", "s", "d", "min", "mins", "hr", "hrs", "sec", "secs", "am",
// "pm") compare ignoring letter case. '(' + unit word + ')' anywhere is a UnitLabel run. Everything
// else is Text.
class FigureSpans {
public:
    FigureSpans() = delete;

    // The runs in text order, covering every character exactly once; empty for an empty text.
    static std::vector<FigureSpan> Split(const QString& text);

    // Steps of Split, each over `text` from position `start`:
    // the end of the number that begins there (start itself when none does);
    static int NumberEnd(QStringView text, int start);
    // the end of the run of letters that begins there (start itself when none does);
    static int WordEnd(QStringView text, int start);
    // the end of the unit label that begins there, past its ')', or start itself when none does;
    static int UnitLabelEnd(QStringView text, int start);
    // whether the piece is one of the unit words;
    static bool IsUnit(QStringView piece);
    // appends [start, end) as a Text run when it is not empty.
    static void AddText(std::vector<FigureSpan>& spans, int start, int end);
};

} // namespace qv
