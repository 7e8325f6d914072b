#pragma once

#include "common/ForegroundInfo.h"
#include "guard/GuardGroup.h"
#include "guard/RuleEnums.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <memory>

namespace qv {

// A rule group's block that fell due. Equality: the group by identity, the rest by value.
struct RestrictBlock {
    std::shared_ptr<const GuardGroup> Group;
    int UsedSecToday = 0;
    ForegroundInfo Target;
    RestrictReason Reason = RestrictReason::AllowanceSpent;
    SnoozeOffer Snooze;

    bool operator==(const RestrictBlock&) const = default;

    // "RestrictBlock { Group = <name>, UsedSecToday = 1800, Target = ForegroundInfo { ... },
    // Reason = AllowanceSpent, Snooze = SnoozeOffer { ... } }"
    QString toString() const;
};

} // namespace qv
