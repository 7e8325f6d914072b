#pragma once

#include <functional>

namespace qv {

class SettingsTable;

// The monitoring loop's settings, filled by the composition root.
struct MonitorOptions {
    // Seconds between two timer ticks of the monitoring loop.
    int PollSec = 4;
    // Asked before every tick on the tick thread; false skips the tick (the replay's step). Empty: every
    // tick runs.
    std::function<bool()> BeforeTick;
    // Whether the loop installs the foreground-window hook (ordinary and recording runs).
    bool InstallForegroundHook = false;

    // The poll interval of a run: 1 second with the scratch database, else the stored
    // "poll_interval_sec" (4 when missing or unreadable, kept within 1..10).
    static int PollSecFor(const SettingsTable& settings, bool usesScratchDatabase);
};

} // namespace qv
