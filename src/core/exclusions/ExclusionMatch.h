#pragma once

#include "common/MatchType.h"
#include "exclusions/ExclusionList.h"

#include <QString>

namespace qv {

// The questions asked of an exclusion list.
class ExclusionMatch {
public:
    ExclusionMatch() = delete;

    // Whether any item matches the app and title, by its match type and pattern.
    static bool Matches(const ExclusionList& list, const QString& app, const QString& title);

    // Whether an item of the same match type and a pattern equal ignoring letter case is listed already
    // (the exclusions screen uses it to avoid duplicates).
    static bool Contains(const ExclusionList& list, MatchType type, const QString& pattern);
};

} // namespace qv
