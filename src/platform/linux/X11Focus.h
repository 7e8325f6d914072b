#pragma once

#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>

namespace qv {

class XcbConnection;

// Pulls a window to the front and tells a window's centre, on X11. The window manager is asked
// through a _NET_ACTIVE_WINDOW client message (sent as a pager, so that focus-stealing prevention
// lets it through); the window is also raised and given the input focus directly, which is what
// happens when no window manager runs. Results of the X calls are ignored; nothing throws.
class X11Focus {
public:
    // Connects to the display named by DISPLAY; without one every call does nothing.
    X11Focus();
    ~X11Focus();

    X11Focus(const X11Focus&) = delete;
    X11Focus& operator=(const X11Focus&) = delete;

    // No window (0), or the window that is already active: nothing happens.
    void ForceForeground(std::int64_t window);
    // The centre of the window's rectangle in root coordinates, halves rounded toward zero; none for
    // an empty rectangle or a window that cannot be read.
    std::optional<QPoint> GetWindowCenter(std::int64_t window);

private:
    std::unique_ptr<XcbConnection> m_connection;
};

} // namespace qv
