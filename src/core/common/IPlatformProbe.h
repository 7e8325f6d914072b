#pragma once

#include "common/ForegroundInfo.h"
#include "common/TimeSpan.h"

#include <optional>

namespace qv {

// How the activity tracker reads the platform. Implemented by the Windows and X11 probes, by the
// trace recorder and replay and by the simulated user. The tracker calls it on the tick thread only.
// Implementations fail soft: an unreadable window gives none, an unreadable idle time zero.
class IPlatformProbe {
public:
    virtual ~IPlatformProbe() = default;

    // The window that has the keyboard focus now; none when no window is in front.
    virtual std::optional<ForegroundInfo> GetForeground() = 0;

    // Time since the last keyboard or mouse input in the session; zero when it cannot be read.
    virtual TimeSpan GetInputIdleTime() = 0;

    // Whether the session shows the lock screen.
    virtual bool IsSessionLocked() = 0;

protected:
    IPlatformProbe() = default;
    IPlatformProbe(const IPlatformProbe&) = default;
    IPlatformProbe& operator=(const IPlatformProbe&) = default;
};

} // namespace qv
