#pragma once

#include "common/ForegroundInfo.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// One sample of a probe trace: what the probe answered at one tick. A value record.
struct ProbeSnapshot {
    std::int64_t Ts = 0; // the clock's time at the sample, whole Unix seconds (UTC, rounded down)
    std::optional<ForegroundInfo> Foreground; // none when no window was in front or the session was locked
    double IdleSec = 0; // input idle time in seconds
    bool Locked = false;

    bool operator==(const ProbeSnapshot&) const = default;

    // "ProbeSnapshot { Ts = 1, Foreground = ForegroundInfo { ... }, IdleSec = 0.5, Locked = False }"
    QString toString() const;
};

} // namespace qv
