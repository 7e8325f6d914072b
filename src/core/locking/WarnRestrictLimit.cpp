#include "locking/WarnRestrictLimit.h"

#include "guard/GroupConfig.h"

namespace qv {

WarnRestrictLimit WarnRestrictLimit::From(const GroupConfig& baseline, bool remindAgain)
{
    const bool warns = baseline.WarnEnabled;
    const bool fullScreen = warns && baseline.WarnStyle == WarnStyle::FullScreen;
    WarnRestrictLimit limit;
    limit.CanDisableWarn = !warns;
    limit.CanStopReminding = !warns || !remindAgain;
    limit.MaxRepeatMin = warns ? std::optional<int>(baseline.WarnRepeatMin()) : std::nullopt;
    limit.MaxWarnAfterMin = warns ? std::optional<int>(baseline.WarnAfterMin()) : std::nullopt;
    limit.CanPickToast = !fullScreen;
    limit.MinStaySec = fullScreen ? std::optional<int>(baseline.WarnStaySec) : std::nullopt;
    limit.Bypass = BypassLimit { .CanEnableSentence = baseline.WarnRequireSentence,
        .Snooze = SnoozeLimit::From(baseline.WarnSnooze) };
    limit.CanDisableRestrict = !baseline.RestrictEnabled;
    limit.MaxRestrictAfterMin
        = baseline.RestrictEnabled ? std::optional<int>(baseline.RestrictAfterMinutes) : std::nullopt;
    limit.RestrictSnooze = SnoozeLimit::From(baseline.RestrictSnooze);
    return limit;
}

const WarnRestrictLimit& WarnRestrictLimit::None()
{
    static const WarnRestrictLimit none;
    return none;
}

} // namespace qv
