#include "usage/UsageRules.h"

namespace qv {

const std::shared_ptr<const UsageRules>& UsageRules::Empty()
{
    static const std::shared_ptr<const UsageRules> empty = std::make_shared<const UsageRules>(UsageRules {
        .Sites = std::make_shared<const QStringList>(),
        .Matcher = std::make_shared<const GroupMatcher>(),
    });
    return empty;
}

} // namespace qv
