#pragma once

#include <cstdint>
#include <memory>

namespace qv {

class XcbConnection;

// Window-manager hints that the toolkit does not set by itself, written as properties of a window that
// is not mapped yet (the window manager reads them when the window is shown). Nothing throws; without
// a display every call does nothing.
class X11WindowHints {
public:
    X11WindowHints();
    ~X11WindowHints();

    X11WindowHints(const X11WindowHints&) = delete;
    X11WindowHints& operator=(const X11WindowHints&) = delete;

    // Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER: no taskbar or pager entry.
    void SkipTaskbar(std::int64_t window);
    // _NET_WM_WINDOW_TYPE_NOTIFICATION: a notice that window managers neither focus nor decorate.
    void MarkAsNotification(std::int64_t window);

private:
    std::unique_ptr<XcbConnection> m_connection;
};

} // namespace qv
