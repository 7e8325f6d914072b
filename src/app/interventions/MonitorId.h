#pragma once

#include <QRect>
#include <cstdint>

namespace qv {

// Who a monitor is: its handle when the toolkit gives one (then the bounds are left empty, so that a
// monitor keeps its identity while it moves or is resized), else its bounds. Value equality.
struct MonitorId {
    std::int64_t Handle = 0;
    QRect Bounds; // physical pixels; empty when there is a handle

    static MonitorId Of(std::int64_t handle, const QRect& bounds)
    {
        return handle != 0 ? MonitorId { handle, QRect() } : MonitorId { 0, bounds };
    }

    bool operator==(const MonitorId& other) const { return Handle == other.Handle && Bounds == other.Bounds; }
};

} // namespace qv
