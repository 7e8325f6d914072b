#pragma once

#include "MonitorId.h"

#include <QRect>

namespace qv {

// One monitor as the prompt windows see it: its identity, its bounds in physical pixels, its scaling
// (1.0 at 96 dpi) and whether it is the primary one. Value equality.
struct MonitorInfo {
    MonitorId Id;
    QRect Bounds;
    double Scaling = 1.0;
    bool IsPrimary = false;

    bool operator==(const MonitorInfo&) const = default;
};

} // namespace qv
