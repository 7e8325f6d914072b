#include "locking/SessionAlertLimit.h"

#include "continuity/SessionAlertConfig.h"

namespace qv {

SessionAlertLimit SessionAlertLimit::From(const SessionAlertConfig& baseline)
{
    if (!baseline.Enabled) {
        return None();
    }
    return SessionAlertLimit { .CanDisable = false, .MaxThresholdMin = baseline.ThresholdMin };
}

const SessionAlertLimit& SessionAlertLimit::None()
{
    static const SessionAlertLimit none;
    return none;
}

} // namespace qv
