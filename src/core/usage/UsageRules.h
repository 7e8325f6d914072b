#pragma once

#include "guard/GroupMatcher.h"
#include "guard/GuardGroup.h"
#include "matching/PreparedSites.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace qv {

// What the rules contribute to attributing usage: the website patterns of all rules (as the rule-group
// store lists them) and a matcher over all rule groups. Immutable; shared between threads. Equality
// compares the members by identity, so a cache can tell whether it holds the rules it was made from.
struct UsageRules {
    std::shared_ptr<const QStringList> Sites;
    std::shared_ptr<const GroupMatcher> Matcher;
    // Sites prepared for reading titles; null to have each reader prepare them.
    std::shared_ptr<const PreparedSites> PreparedRuleSites;

    bool operator==(const UsageRules&) const = default;

    // One shared instance with no sites and a matcher over no groups.
    static const std::shared_ptr<const UsageRules>& Empty();
    // The rules of the groups, with their sites prepared. Made once per list: asked again with the same
    // list (as the rule-group store hands out between changes), the same instance is returned, so that
    // the matcher and the prepared sites are not built again for every history that reads the rules.
    static std::shared_ptr<const UsageRules> Of(const std::shared_ptr<const QList<GuardGroup>>& groups);
};

} // namespace qv
