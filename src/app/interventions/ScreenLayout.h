#pragma once

#include "MonitorInfo.h"

#include <QList>
#include <optional>

class QScreen;
class QWindow;

namespace qv {

// The geometry of covering monitors: describing the screens, choosing the one a prompt belongs to,
// filling a monitor with a window and scaling a prompt's content (laid out for 1920 × 1080) to it.
// UI thread only.
class ScreenLayout {
public:
    ScreenLayout() = delete;

    static constexpr double kDesignWidth = 1920;
    static constexpr double kDesignHeight = 1080;
    static constexpr double kMinContentScale = 0.6;
    static constexpr double kMaxContentScale = 1.0;

    // The screen as a monitor. Its handle is a stable number made from the screen's name (on X11 the
    // RandR monitor's name), so a monitor keeps its identity when it moves; 0 for a nameless screen.
    static MonitorInfo Describe(const QScreen& screen);
    // Every screen, in the toolkit's order.
    static QList<MonitorInfo> Snapshot();
    // The monitor with that id, else the primary one, else the first; none for an empty list.
    static std::optional<MonitorInfo> Target(const QList<MonitorInfo>& monitors, const MonitorId& id);
    // Every monitor whose id differs, in list order.
    static QList<MonitorInfo> OtherScreens(const QList<MonitorInfo>& monitors, const MonitorId& id);
    // Same pixel position and size, and scalings within 0.0001.
    static bool SameGeometry(const MonitorInfo& a, const MonitorInfo& b);
    // min(width ÷ scaling ÷ 1920, height ÷ scaling ÷ 1080), held within 0.6 and 1.0.
    static double ContentScale(const MonitorInfo& monitor);
    // Puts the window at the monitor's top-left pixel, sized to its pixel size divided by the scaling;
    // a window that scales its content (IScaleContentToMonitor) gets the monitor's ContentScale too.
    static void Fill(QWindow& window, const MonitorInfo& monitor);
};

} // namespace qv
