#pragma once

#include <QString>

namespace qv {

// The one rule by which a typed sentence counts as the shown one: case, punctuation and the amount and
// kind of white space between words do not matter; every word must be there, in order, spelled the
// same. Used by the confession dialog and the prompts' typed sentence.
class ConfessionText {
public:
    ConfessionText() = delete;

    // False for a blank typed text (even against a blank sentence); otherwise whether both texts are
    // equal once normalised.
    static bool Matches(const QString& typed, const QString& sentence);
    // Lower-cased; every UTF-16 unit that is neither a letter nor a decimal digit becomes a blank; the
    // words joined by single blanks, none leading or trailing.
    static QString Normalize(const QString& text);
};

} // namespace qv
