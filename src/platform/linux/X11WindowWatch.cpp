#include "linux/X11WindowWatch.h"

#include "common/Boundary.h"
#include "linux/XcbConnection.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace qv {

namespace {

// ICCCM WM_STATE values.
constexpr std::uint32_t kIconicState = 3;

bool Valid(std::int64_t window)
{
    return window > 0 && window <= UINT32_MAX;
}

void SelectEvents(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask)
{
    // Checked, so that a window that is already gone leaves no error in the event queue.
    std::free(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask)));
}

template <typename T> std::vector<T> Values(const std::optional<QByteArray>& value)
{
    if (!value) {
        return {};
    }
    const auto* begin = reinterpret_cast<const T*>(value->constData());
    return std::vector<T>(begin, begin + value->size() / static_cast<qsizetype>(sizeof(T)));
}

} // namespace

X11WindowWatch::X11WindowWatch(std::function<void()> onChange)
    : m_onChange(std::move(onChange))
{
    auto connection = std::make_unique<XcbConnection>();
    if (!connection->ok()) {
        return;
    }
    m_connection = std::move(connection);
    xcb_connection_t* raw = m_connection->get();
    m_wmState = XcbConnection::InternAtom(raw, "WM_STATE");
    m_netWmState = XcbConnection::InternAtom(raw, "_NET_WM_STATE");
    m_netWmStateHidden = XcbConnection::InternAtom(raw, "_NET_WM_STATE_HIDDEN");
    m_clientListStacking = XcbConnection::InternAtom(raw, "_NET_CLIENT_LIST_STACKING");
    m_windowType = XcbConnection::InternAtom(raw, "_NET_WM_WINDOW_TYPE");
    m_windowTypeDock = XcbConnection::InternAtom(raw, "_NET_WM_WINDOW_TYPE_DOCK");
    SelectEvents(raw, m_connection->root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(raw), QSocketNotifier::Read);
    // A timer-like slot: nothing may leak into the event loop.
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
        [this] { Boundary::run(QStringLiteral("window watch failed"), [this] { ReadEvents(); }); });
    xcb_flush(raw);
}

X11WindowWatch::~X11WindowWatch()
{
    m_notifier.reset();
}

void X11WindowWatch::Watch(std::int64_t window)
{
    if (!Valid(window) || !m_connection) {
        return;
    }
    const auto target = static_cast<xcb_window_t>(window);
    if (m_watched.insert(target).second) {
        SelectEvents(m_connection->get(), target, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
}

void X11WindowWatch::Unwatch(std::int64_t window)
{
    if (!Valid(window) || !m_connection) {
        return;
    }
    const auto target = static_cast<xcb_window_t>(window);
    if (m_watched.erase(target) > 0) {
        SelectEvents(m_connection->get(), target, XCB_EVENT_MASK_NO_EVENT);
    }
}

void X11WindowWatch::ReadEvents()
{
    if (!m_connection) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (property->window == m_connection->root()) {
                changed = changed || property->atom == m_connection->atoms().NetActiveWindow
                    || property->atom == m_clientListStacking;
            } else {
                changed = changed || property->atom == m_wmState || property->atom == m_netWmState;
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            m_watched.erase(destroyed->window);
            changed = true;
            break;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
            changed = true;
            break;
        default:
            break;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection) != 0) {
        // The server went away: nothing more will arrive.
        m_notifier.reset();
        return;
    }
    if (changed && m_onChange) {
        m_onChange();
    }
}

std::optional<X11WindowWatch::WindowState> X11WindowWatch::Read(std::int64_t window) const
{
    if (!Valid(window) || !m_connection) {
        return std::nullopt;
    }
    xcb_connection_t* connection = m_connection->get();
    const auto target = static_cast<xcb_window_t>(window);
    const auto attributesCookie = xcb_get_window_attributes(connection, target);
    const auto geometryCookie = xcb_get_geometry(connection, target);
    const auto originCookie = xcb_translate_coordinates(connection, target, m_connection->root(), 0, 0);
    const auto wmStateCookie = m_connection->requestProperty(target, m_wmState, 2);
    const auto netStateCookie = m_connection->requestProperty(target, m_netWmState, 64);

    WindowState state;
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(connection, attributesCookie, &error);
    std::free(error);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryCookie, nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(connection, originCookie, nullptr);
    const std::optional<QByteArray> wmState = m_connection->takeProperty(wmStateCookie, m_wmState);
    const std::optional<QByteArray> netState = m_connection->takeProperty(netStateCookie, XCB_ATOM_ATOM);
    if (attributes != nullptr) {
        state.Exists = true;
        state.Viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    if (geometry != nullptr && origin != nullptr) {
        state.Area = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }
    std::free(attributes);
    std::free(geometry);
    std::free(origin);
    const std::vector<std::uint32_t> wmValues = Values<std::uint32_t>(wmState);
    const std::vector<xcb_atom_t> netValues = Values<xcb_atom_t>(netState);
    state.Hidden = (!wmValues.empty() && wmValues.front() == kIconicState)
        || std::find(netValues.begin(), netValues.end(), m_netWmStateHidden) != netValues.end();
    return state;
}

std::int64_t X11WindowWatch::ActiveWindow() const
{
    if (!m_connection) {
        return 0;
    }
    return m_connection->activeWindow().value_or(XCB_WINDOW_NONE);
}

bool X11WindowWatch::IsOwn(xcb_window_t window) const
{
    const auto pid
        = m_connection->takeCardinal(m_connection->requestProperty(window, m_connection->atoms().NetWmPid, 1));
    return pid && static_cast<pid_t>(*pid) == getpid();
}

std::optional<QRect> X11WindowWatch::FrameArea(xcb_window_t window) const
{
    const std::optional<WindowState> state = Read(window);
    if (!state || !state->Viewable || state->Hidden || state->Area.isEmpty()) {
        return std::nullopt;
    }
    return state->Area;
}

bool X11WindowWatch::CoveredByOther(std::int64_t window, const QRect& area) const
{
    if (!Valid(window) || !m_connection) {
        return false;
    }
    const auto target = static_cast<xcb_window_t>(window);
    // Bottom to top; a few hundred windows at most.
    const std::vector<xcb_window_t> stacking = Values<xcb_window_t>(m_connection->takeProperty(
        m_connection->requestProperty(m_connection->root(), m_clientListStacking, 4096), XCB_ATOM_WINDOW));
    const auto at = std::find(stacking.begin(), stacking.end(), target);
    if (at == stacking.end()) {
        return false;
    }
    for (auto it = std::next(at); it != stacking.end(); ++it) {
        const std::optional<QRect> above = FrameArea(*it);
        if (!above || !above->intersects(area) || IsOwn(*it)) {
            continue;
        }
        const std::vector<xcb_atom_t> types = Values<xcb_atom_t>(
            m_connection->takeProperty(m_connection->requestProperty(*it, m_windowType, 16), XCB_ATOM_ATOM));
        if (std::find(types.begin(), types.end(), m_windowTypeDock) != types.end()) {
            continue; // a panel or tray keeps its place
        }
        return true;
    }
    return false;
}

void X11WindowWatch::Raise(std::int64_t window) const
{
    if (!Valid(window) || !m_connection) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    // Checked, so that the error of a window that went meanwhile is consumed here.
    std::free(xcb_request_check(connection,
        xcb_configure_window_checked(
            connection, static_cast<xcb_window_t>(window), XCB_CONFIG_WINDOW_STACK_MODE, &above)));
}

} // namespace qv
