#pragma once

#include "locking/BypassLimit.h"
#include "locking/SnoozeLimit.h"

#include <optional>

namespace qv {

class GroupConfig;

// What a locked warn-and-restrict configuration (of a rule, an alarm, a continuous-use lane or the
// daily target) still allows. Bounds in minutes or seconds as named; none means unbounded.
struct WarnRestrictLimit {
    bool CanDisableWarn = true;
    // The remind-again switch may be switched off.
    bool CanStopReminding = true;
    std::optional<int> MaxRepeatMin;
    std::optional<int> MaxWarnAfterMin;
    // The warning style may be toast.
    bool CanPickToast = true;
    std::optional<int> MinStaySec;
    // The warning's ways out.
    BypassLimit Bypass;
    bool CanDisableRestrict = true;
    std::optional<int> MaxRestrictAfterMin;
    SnoozeLimit RestrictSnooze;

    // remindAgain: the remind-again switch that governs this warning (the configuration's own
    // WarnRemindAgain, or an alarm's RemindAgain).
    static WarnRestrictLimit From(const GroupConfig& baseline, bool remindAgain);
    static const WarnRestrictLimit& None();

    bool operator==(const WarnRestrictLimit&) const = default;
};

} // namespace qv
