#include "locking/DailyTargetLimit.h"

#include "guard/DailyUsageTargetConfig.h"

namespace qv {

DailyTargetLimit DailyTargetLimit::From(const DailyUsageTargetConfig& baseline)
{
    return DailyTargetLimit { .CanDisable = !baseline.Enabled,
        .WarnRestrict = WarnRestrictLimit::From(baseline.WarnRestrict, baseline.WarnRestrict.WarnRemindAgain) };
}

const DailyTargetLimit& DailyTargetLimit::None()
{
    static const DailyTargetLimit none;
    return none;
}

} // namespace qv
