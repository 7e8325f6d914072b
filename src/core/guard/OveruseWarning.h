#pragma once

#include "common/ForegroundInfo.h"
#include "guard/GuardGroup.h"
#include "snooze/SnoozeOffer.h"

#include <QString>
#include <memory>

namespace qv {

// A rule group's warning that fell due. Equality: the group by identity, the rest by value.
struct OveruseWarning {
    std::shared_ptr<const GuardGroup> Group;
    int UsedSecToday = 0;
    ForegroundInfo Target; // the window in front when the warning was built
    SnoozeOffer Snooze;

    bool operator==(const OveruseWarning&) const = default;

    // "OveruseWarning { Group = <name>, UsedSecToday = 1500, Target = ForegroundInfo { ... },
    // Snooze = SnoozeOffer { ... } }"
    QString toString() const;
};

} // namespace qv
