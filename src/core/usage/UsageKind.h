#pragma once

#include <QString>

namespace qv {

// What a counted stretch counts as.
enum class UsageKind : int {
    App = 0,
    Website = 1,
    OtherPages = 2, // the pages of one browser whose site cannot be named
};

// The declared name, e.g. "OtherPages"; a value outside the enumeration gives its number as text.
QString usageKindName(UsageKind kind);

} // namespace qv
