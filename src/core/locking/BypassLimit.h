#pragma once

#include "locking/SnoozeLimit.h"

namespace qv {

// The ways out of a locked warning: the typed sentence and the snooze. Both loosen when switched on.
struct BypassLimit {
    // The typed-sentence way out may be switched on.
    bool CanEnableSentence = true;
    SnoozeLimit Snooze;

    bool operator==(const BypassLimit&) const = default;
};

} // namespace qv
