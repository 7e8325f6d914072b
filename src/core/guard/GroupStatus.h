#pragma once

#include "guard/GuardGroup.h"

#include <memory>

namespace qv {

// The rule engine's row of one group's usage day. Equality compares the group by identity (the same
// loaded group object), the counts by value.
struct GroupStatus {
    std::shared_ptr<const GuardGroup> Group;
    int OpensToday = 0;
    int SkipsToday = 0;
    int OverridesToday = 0;
    int UsedSecToday = 0;
    bool IsBlocked = false;

    bool operator==(const GroupStatus&) const = default;
};

} // namespace qv
