#pragma once

#include "guard/SnoozeConfig.h"

namespace qv {

// The ways out of one warning or block as the bypass editor takes them in and hands them back: the
// snooze and whether typing the shown sentence ends it early.
struct BypassOptions {
    SnoozeConfig Snooze;
    bool SentenceEnabled = false;

    bool operator==(const BypassOptions&) const = default;
};

} // namespace qv
