#include "linux/X11WindowHints.h"

#include "linux/XcbConnection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qv {

namespace {

bool Valid(std::int64_t window)
{
    return window > 0 && window <= UINT32_MAX;
}

} // namespace

X11WindowHints::X11WindowHints()
    : m_connection(std::make_unique<XcbConnection>())
{
}

X11WindowHints::~X11WindowHints() = default;

void X11WindowHints::SkipTaskbar(std::int64_t window)
{
    if (!Valid(window) || !m_connection->ok()) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();
    const auto target = static_cast<xcb_window_t>(window);
    const xcb_atom_t state = XcbConnection::InternAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = XcbConnection::InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = XcbConnection::InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE) {
        return;
    }
    // Kept beside the states the toolkit writes (it rewrites only the ones it knows).
    std::vector<xcb_atom_t> atoms;
    if (const auto current
        = m_connection->takeProperty(m_connection->requestProperty(target, state, 64), XCB_ATOM_ATOM)) {
        const auto* begin = reinterpret_cast<const xcb_atom_t*>(current->constData());
        atoms.assign(begin, begin + current->size() / static_cast<int>(sizeof(xcb_atom_t)));
    }
    for (const xcb_atom_t add : { skipTaskbar, skipPager }) {
        if (std::find(atoms.begin(), atoms.end(), add) == atoms.end()) {
            atoms.push_back(add);
        }
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, target, state, XCB_ATOM_ATOM, 32,
        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(connection);
}

void X11WindowHints::MarkAsNotification(std::int64_t window)
{
    if (!Valid(window) || !m_connection->ok()) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();
    const xcb_atom_t type = XcbConnection::InternAtom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t notification = XcbConnection::InternAtom(connection, "_NET_WM_WINDOW_TYPE_NOTIFICATION");
    if (type == XCB_ATOM_NONE || notification == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), type, XCB_ATOM_ATOM, 32,
        1, &notification);
    xcb_flush(connection);
}

} // namespace qv
