#pragma once

#include "guard/GroupMatcher.h"

#include <QStringList>
#include <memory>

namespace qv {

// What the rules contribute to attributing usage: the website patterns of all rules (as the rule-group
// store lists them) and a matcher over all rule groups. Immutable; shared between threads. Equality
// compares both members by identity, so a cache can tell whether it holds the rules it was made from.
struct UsageRules {
    std::shared_ptr<const QStringList> Sites;
    std::shared_ptr<const GroupMatcher> Matcher;

    bool operator==(const UsageRules&) const = default;

    // One shared instance with no sites and a matcher over no groups.
    static const std::shared_ptr<const UsageRules>& Empty();
};

} // namespace qv
