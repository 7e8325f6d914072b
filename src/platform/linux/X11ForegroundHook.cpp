#include "linux/X11ForegroundHook.h"

#include "common/Boundary.h"
#include "linux/XcbConnection.h"

#include <QSocketNotifier>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace qv {

namespace {

std::int64_t steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void selectEvents(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask)
{
    // Checked, so that a window that is already gone leaves no error in the event queue.
    std::free(xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, window, XCB_CW_EVENT_MASK, &mask)));
}

} // namespace

X11ForegroundHook::X11ForegroundHook(std::function<void()> onChange, TickSource ticks)
    : m_onChange(std::move(onChange))
    , m_ticks(ticks ? std::move(ticks) : TickSource(&steadyMilliseconds))
{
    if (!qEnvironmentVariableIsSet("QNTV_SMOKE")) {
        m_connection = std::make_unique<XcbConnection>();
    }
    if (!m_connection || !m_connection->ok()) {
        m_connection.reset();
        throw std::runtime_error(kRefusedMessage);
    }
    selectEvents(m_connection->get(), m_connection->root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    if (const auto active = m_connection->activeWindow()) {
        watch(*active);
    }
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    // A timer-like slot: nothing may leak into the event loop.
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
        [this] { Boundary::run(QStringLiteral("foreground change report failed"), [this] { readEvents(); }); });
    xcb_flush(m_connection->get());
}

X11ForegroundHook::~X11ForegroundHook()
{
    Dispose();
}

void X11ForegroundHook::Dispose()
{
    m_notifier.reset();
    m_connection.reset();
}

void X11ForegroundHook::readEvents()
{
    if (!m_connection) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();
    // Replies read while handling an event may queue further events, which this loop drains too.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            handlePropertyChange(property->window, property->atom);
        }
        std::free(event);
        if (!m_connection) {
            return; // disposed by the callback
        }
    }
    if (xcb_connection_has_error(connection) != 0) {
        // The server went away: nothing more will arrive; the timer keeps sampling.
        m_notifier.reset();
    }
}

void X11ForegroundHook::handlePropertyChange(xcb_window_t window, xcb_atom_t atom)
{
    const XcbConnection::Atoms& atoms = m_connection->atoms();
    if (window == m_connection->root()) {
        if (atom != atoms.NetActiveWindow) {
            return;
        }
        const auto active = m_connection->activeWindow();
        watch(active.value_or(XCB_WINDOW_NONE));
        if (active && watchedIsOwn()) {
            return;
        }
        m_onChange();
        return;
    }
    if (window != m_watched || (atom != atoms.NetWmName && atom != XCB_ATOM_WM_NAME)) {
        return;
    }
    // The throttle first: a title change within it is dropped whatever the window, without asking the
    // server (a title is set as _NET_WM_NAME and WM_NAME together, two events). The watched window is the
    // active one as of the last _NET_ACTIVE_WINDOW event, which arrives in order with the title's events.
    const std::int64_t now = m_ticks();
    if (now - m_lastTitleReport < kTitleThrottleMs || watchedIsOwn()) {
        return;
    }
    m_lastTitleReport = now;
    m_onChange();
}

void X11ForegroundHook::watch(xcb_window_t window)
{
    if (window == m_watched) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();
    if (m_watched != XCB_WINDOW_NONE) {
        selectEvents(connection, m_watched, XCB_EVENT_MASK_NO_EVENT);
    }
    m_watched = window;
    m_watchedIsOwn.reset();
    if (window != XCB_WINDOW_NONE) {
        selectEvents(connection, window, XCB_EVENT_MASK_PROPERTY_CHANGE);
    }
}

bool X11ForegroundHook::watchedIsOwn()
{
    if (!m_watchedIsOwn) {
        const auto pid
            = m_connection->takeCardinal(m_connection->requestProperty(m_watched, m_connection->atoms().NetWmPid, 1));
        if (!pid) {
            return false; // asked again at the next change, as the process id may be set later
        }
        m_watchedIsOwn = static_cast<pid_t>(*pid) == getpid();
    }
    return *m_watchedIsOwn;
}

} // namespace qv
