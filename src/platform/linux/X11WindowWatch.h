#pragma once

#include <QObject>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <xcb/xproto.h>

class QSocketNotifier;

namespace qv {

class XcbConnection;

// Watches windows of this program from a connection of its own, so that what other clients do to them
// is seen: unmapped, iconified, destroyed, moved, and the root's active window or stacking order
// changed. Each such event is reported by calling onChange (with no detail: the caller reads the state
// it needs, and coalesces). Lives on the thread that creates it, which must run a Qt event loop. Without
// a display nothing is reported and every read answers none; nothing throws.
class X11WindowWatch final : public QObject {
    Q_OBJECT

public:
    // What the X server says of a window now.
    struct WindowState {
        bool Exists = false;
        // Mapped, and every ancestor (the window manager's frame) mapped too.
        bool Viewable = false;
        // Iconified: WM_STATE says IconicState or _NET_WM_STATE holds _NET_WM_STATE_HIDDEN.
        bool Hidden = false;
        // The window's area in root coordinates (pixels); empty when it does not exist.
        QRect Area;
    };

    explicit X11WindowWatch(std::function<void()> onChange);
    ~X11WindowWatch() override;

    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    // Starts or stops reporting the events of a window. Ids outside the X range are ignored.
    void Watch(std::int64_t window);
    void Unwatch(std::int64_t window);

    // The window's state; none without a display or for an id outside the X range.
    std::optional<WindowState> Read(std::int64_t window) const;
    // The root's _NET_ACTIVE_WINDOW; 0 when none is set or it cannot be read.
    std::int64_t ActiveWindow() const;
    // Whether a viewable window of another process (not a dock), stacked above the window by the window
    // manager (_NET_CLIENT_LIST_STACKING), overlaps the area. False when the window is not in that list.
    bool CoveredByOther(std::int64_t window, const QRect& area) const;
    // Asks that the window be raised to the top of its layer (a ConfigureRequest the window manager
    // carries out).
    void Raise(std::int64_t window) const;

private:
    void ReadEvents();
    bool IsOwn(xcb_window_t window) const;
    std::optional<QRect> FrameArea(xcb_window_t window) const;

    std::function<void()> m_onChange;
    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::set<xcb_window_t> m_watched;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    xcb_atom_t m_netWmState = XCB_ATOM_NONE;
    xcb_atom_t m_netWmStateHidden = XCB_ATOM_NONE;
    xcb_atom_t m_clientListStacking = XCB_ATOM_NONE;
    xcb_atom_t m_windowType = XCB_ATOM_NONE;
    xcb_atom_t m_windowTypeDock = XCB_ATOM_NONE;
};

} // namespace qv
