#pragma once

#include "locking/AppSettingsSnapshot.h"

#include <limits>
#include <optional>

namespace qv {

// What the locked general settings still allow: autostart stays on, the emergency bypass only gets
// rarer, the daily pause only shorter and the idle threshold only longer.
struct AppSettingsLimit {
    bool CanDisableAutostart = true;
    bool CanEnableEmergency = true;
    // Most emergency bypasses a day; none: unbounded.
    std::optional<int> MaxEmergencyUses;
    int MaxPauseLengthMin = std::numeric_limits<int>::max();
    int MinIdleSec = std::numeric_limits<int>::min();

    static AppSettingsLimit From(const AppSettingsSnapshot& baseline);
    static const AppSettingsLimit& None();

    // Whether the next general settings stay within the limit.
    bool Allows(const AppSettingsSnapshot& next) const;
    // Whether the next emergency-bypass settings stay within the limit (switched off always does).
    bool AllowsEmergency(const AppSettingsSnapshot& next) const;

    bool operator==(const AppSettingsLimit&) const = default;
};

} // namespace qv
