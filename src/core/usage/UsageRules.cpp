#include "usage/UsageRules.h"

#include <mutex>
#include <utility>

namespace qv {

const std::shared_ptr<const UsageRules>& UsageRules::Empty()
{
    static const std::shared_ptr<const UsageRules> empty = std::make_shared<const UsageRules>(UsageRules {
        .Sites = std::make_shared<const QStringList>(),
        .Matcher = std::make_shared<const GroupMatcher>(),
        .PreparedRuleSites = std::make_shared<const PreparedSites>(),
    });
    return empty;
}

std::shared_ptr<const UsageRules> UsageRules::Of(const std::shared_ptr<const QList<GuardGroup>>& groups)
{
    if (!groups) {
        return Empty();
    }
    // The last list and its rules. Holding the list keeps its address from being taken by another list,
    // so an equal pointer is the same list.
    static std::mutex mutex; // guards lastGroups and lastRules
    static std::shared_ptr<const QList<GuardGroup>> lastGroups;
    static std::shared_ptr<const UsageRules> lastRules;
    {
        const std::lock_guard lock(mutex);
        if (lastGroups == groups) {
            return lastRules;
        }
    }
    auto sites = std::make_shared<const QStringList>(GuardGroup::WebsitesOf(*groups));
    auto rules = std::make_shared<const UsageRules>(UsageRules {
        .Sites = sites,
        .Matcher = std::make_shared<const GroupMatcher>(*groups),
        .PreparedRuleSites = std::make_shared<const PreparedSites>(*sites),
    });
    const std::lock_guard lock(mutex);
    lastGroups = groups;
    lastRules = rules;
    return rules;
}

} // namespace qv
