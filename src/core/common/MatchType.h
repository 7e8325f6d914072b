#pragma once

#include <QString>
#include <optional>

namespace qv {

// How a rule member, an exclusion or a starter rule names what it applies to. Stored by name.
enum class MatchType : int {
    AppExact = 0,
    AppContains = 1,
    TitleContains = 2,
    TitleRegex = 3,
    Website = 4,
};

// The declared name, e.g. "TitleRegex".
QString matchTypeName(MatchType type);

// Parses a stored match type: a member name in any letter case, or its number written as text.
// Returns nothing for anything else (unknown names, numbers outside 0..4, blank text).
std::optional<MatchType> parseMatchType(const QString& text);

} // namespace qv
