#pragma once

#include "locking/SessionAlertLimit.h"
#include "locking/WarnRestrictLimit.h"

namespace qv {

struct ContinuousUseConfig;

// What the locked continuous-use limit still allows: each lane on its own, and the full-screen lane's
// warning while that lane is on.
struct ContinuousUseLimit {
    SessionAlertLimit Nudge;
    SessionAlertLimit FullScreen;
    // The full-screen lane's warning.
    WarnRestrictLimit Warning;

    static ContinuousUseLimit From(const ContinuousUseConfig& baseline);
    static const ContinuousUseLimit& None();

    bool operator==(const ContinuousUseLimit&) const = default;
};

} // namespace qv
