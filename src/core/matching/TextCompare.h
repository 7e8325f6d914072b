#pragma once

#include <QStringView>

namespace qv {

// Ordinal comparisons that ignore letter case (simple case folding), as every table of site, browser
// and suffix names and every app or title pattern compares. Letter case folds one code point to one of
// the same length, so texts of different lengths never compare equal.
inline bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether the text is empty or white space only.
inline bool isBlank(QStringView text)
{
    for (const QChar c : text) {
        if (!c.isSpace()) {
            return false;
        }
    }
    return true;
}

} // namespace qv
