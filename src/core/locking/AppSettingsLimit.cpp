#include "locking/AppSettingsLimit.h"

namespace qv {

AppSettingsLimit AppSettingsLimit::From(const AppSettingsSnapshot& baseline)
{
    return AppSettingsLimit { .CanDisableAutostart = !baseline.StartWithWindows,
        .CanEnableEmergency = baseline.EmergencyEnabled,
        .MaxEmergencyUses = baseline.EmergencyEnabled ? std::optional<int>(baseline.EmergencyUses) : std::nullopt,
        .MaxPauseLengthMin = baseline.PauseLengthMin,
        .MinIdleSec = baseline.IdleSec };
}

const AppSettingsLimit& AppSettingsLimit::None()
{
    static const AppSettingsLimit none;
    return none;
}

bool AppSettingsLimit::Allows(const AppSettingsSnapshot& next) const
{
    return (next.StartWithWindows || CanDisableAutostart) && AllowsEmergency(next)
        && next.PauseLengthMin <= MaxPauseLengthMin && next.IdleSec >= MinIdleSec;
}

bool AppSettingsLimit::AllowsEmergency(const AppSettingsSnapshot& next) const
{
    if (!next.EmergencyEnabled) {
        return true;
    }
    return CanEnableEmergency && (!MaxEmergencyUses || next.EmergencyUses <= *MaxEmergencyUses);
}

} // namespace qv
