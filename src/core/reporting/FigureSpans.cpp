#include "reporting/FigureSpans.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<const char*, 12> kUnitWords {
    "h",
    "m",
    "s",
    "d",
    "min",
    "mins",
    "hr",
    "hrs",
    "sec",
    "secs",
    "am",
    "pm",
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

int FigureSpans::NumberEnd(QStringView text, int start)
{
    const int size = static_cast<int>(text.size());
    int end = start;
    while (end < size) {
        const QChar c = text[end];
        // A '.' or ':' between two digits belongs to the number ("12:30", "2.5").
        const bool joiner = (c == QLatin1Char('.') || c == QLatin1Char(':')) && end > start && isDigit(text[end - 1])
            && end + 1 < size && isDigit(text[end + 1]);
        if (!isDigit(c) && !joiner) {
            break;
        }
        ++end;
    }
    return end;
}

int FigureSpans::WordEnd(QStringView text, int start)
{
    const int size = static_cast<int>(text.size());
    int end = start;
    while (end < size && text[end].isLetter()) {
        ++end;
    }
    return end;
}

int FigureSpans::UnitLabelEnd(QStringView text, int start)
{
    const int size = static_cast<int>(text.size());
    if (start >= size || text[start] != QLatin1Char('(')) {
        return start;
    }
    const int wordEnd = WordEnd(text, start + 1);
    if (wordEnd >= size || text[wordEnd] != QLatin1Char(')') || !IsUnit(text.mid(start + 1, wordEnd - start - 1))) {
        return start;
    }
    return wordEnd + 1;
}

bool FigureSpans::IsUnit(QStringView piece)
{
    for (const char* word : kUnitWords) {
        if (piece.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

void FigureSpans::AddText(std::vector<FigureSpan>& spans, int start, int end)
{
    if (end > start) {
        spans.push_back({ .Start = start, .Length = end - start, .Kind = FigureSpanKind::Text });
    }
}

std::vector<FigureSpan> FigureSpans::Split(const QString& text)
{
    std::vector<FigureSpan> spans;
    const QStringView view(text);
    const int size = static_cast<int>(view.size());
    int cursor = 0;
    int pending = 0; // start of the plain text not yet emitted
    while (cursor < size) {
        if (isDigit(view[cursor])) {
            const int numberEnd = NumberEnd(view, cursor);
            AddText(spans, pending, cursor);
            spans.push_back({ .Start = cursor, .Length = numberEnd - cursor, .Kind = FigureSpanKind::Number });
            const bool blank = numberEnd < size && view[numberEnd] == QLatin1Char(' ');
            const int wordStart = blank ? numberEnd + 1 : numberEnd;
            const int wordEnd = WordEnd(view, wordStart);
            if (wordEnd > wordStart && IsUnit(view.mid(wordStart, wordEnd - wordStart))) {
                AddText(spans, numberEnd, wordStart);
                spans.push_back({ .Start = wordStart, .Length = wordEnd - wordStart, .Kind = FigureSpanKind::Unit });
                cursor = pending = wordEnd;
            } else {
                cursor = pending = numberEnd;
            }
        } else if (const int labelEnd = UnitLabelEnd(view, cursor); labelEnd > cursor) {
            AddText(spans, pending, cursor);
            spans.push_back({ .Start = cursor, .Length = labelEnd - cursor, .Kind = FigureSpanKind::UnitLabel });
            cursor = pending = labelEnd;
        } else {
            ++cursor;
        }
    }
    AddText(spans, pending, size);
    return spans;
}

} // namespace qv
