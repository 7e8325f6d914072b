#pragma once

#include <QString>

namespace qv {

// One rule member's use over a day: how often it was opened and how long it was used.
struct MemberUsage {
    int Opens = 0;
    int UsedSec = 0;

    // "1 open" or "3 opens" when opened at all, the duration when used for a minute or more, joined
    // by " · "; empty when neither applies.
    QString Label() const;

    bool operator==(const MemberUsage&) const = default;
};

} // namespace qv
