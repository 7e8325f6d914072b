#pragma once

namespace qv {

// The general settings as one comparable value: the baseline of the locked general settings.
struct AppSettingsSnapshot {
    // Start with the system (autostart) on.
    bool StartWithWindows = false;
    bool EmergencyEnabled = false;
    // Emergency bypasses a day.
    int EmergencyUses = 0;
    // Minutes of the daily pause.
    int PauseLengthMin = 0;
    // Seconds without input that count as away.
    int IdleSec = 0;

    bool operator==(const AppSettingsSnapshot&) const = default;
};

} // namespace qv
