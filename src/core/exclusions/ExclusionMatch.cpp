#include "exclusions/ExclusionMatch.h"

#include "matching/PatternMatcher.h"

#include <algorithm>

namespace qv {

bool ExclusionMatch::Matches(const ExclusionList& list, const QString& app, const QString& title)
{
    return std::any_of(list.Items.cbegin(), list.Items.cend(),
        [&](const ExcludedItem& item) { return PatternMatcher::IsMatch(item.MatchType, item.Pattern, app, title); });
}

bool ExclusionMatch::Contains(const ExclusionList& list, MatchType type, const QString& pattern)
{
    return std::any_of(list.Items.cbegin(), list.Items.cend(), [&](const ExcludedItem& item) {
        return item.MatchType == type && item.Pattern.compare(pattern, Qt::CaseInsensitive) == 0;
    });
}

} // namespace qv
