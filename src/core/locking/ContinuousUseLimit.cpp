#include "locking/ContinuousUseLimit.h"

#include "continuity/ContinuousUseConfig.h"

namespace qv {

ContinuousUseLimit ContinuousUseLimit::From(const ContinuousUseConfig& baseline)
{
    const GroupConfig& warning = baseline.FullScreen.Warning;
    return ContinuousUseLimit { .Nudge = SessionAlertLimit::From(baseline.Nudge),
        .FullScreen = SessionAlertLimit::From(baseline.FullScreen),
        .Warning = baseline.FullScreen.Enabled ? WarnRestrictLimit::From(warning, warning.WarnRemindAgain)
                                               : WarnRestrictLimit::None() };
}

const ContinuousUseLimit& ContinuousUseLimit::None()
{
    static const ContinuousUseLimit none;
    return none;
}

} // namespace qv
