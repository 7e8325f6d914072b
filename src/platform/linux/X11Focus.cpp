#include "linux/X11Focus.h"

#include "linux/XcbConnection.h"

#include <cstdlib>

namespace qv {

namespace {

// _NET_ACTIVE_WINDOW source indication: a pager, whose requests window managers always honour.
constexpr std::uint32_t kSourcePager = 2;

} // namespace

X11Focus::X11Focus()
    : m_connection(std::make_unique<XcbConnection>())
{
}

X11Focus::~X11Focus() = default;

void X11Focus::ForceForeground(std::int64_t window)
{
    if (window <= 0 || window > UINT32_MAX || !m_connection->ok()) {
        return;
    }
    const auto target = static_cast<xcb_window_t>(window);
    const std::optional<xcb_window_t> active = m_connection->activeWindow();
    if (active == target) {
        return;
    }
    xcb_connection_t* connection = m_connection->get();

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = m_connection->atoms().NetActiveWindow;
    message.data.data32[0] = kSourcePager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = active.value_or(XCB_WINDOW_NONE);
    xcb_send_event(connection, 0, m_connection->root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));

    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    const xcb_void_cookie_t raise
        = xcb_configure_window_checked(connection, target, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // Fails (BadMatch) for a window that is not viewable; checked so that the error is consumed here.
    const xcb_void_cookie_t focus
        = xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
    std::free(xcb_request_check(connection, raise));
    std::free(xcb_request_check(connection, focus));
}

std::optional<QPoint> X11Focus::GetWindowCenter(std::int64_t window)
{
    if (window <= 0 || window > UINT32_MAX || !m_connection->ok()) {
        return std::nullopt;
    }
    xcb_connection_t* connection = m_connection->get();
    const auto target = static_cast<xcb_window_t>(window);
    xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, target), nullptr);
    if (geometry == nullptr) {
        return std::nullopt;
    }
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, target, m_connection->root(), 0, 0), nullptr);
    if (origin == nullptr) {
        return std::nullopt;
    }
    const int left = origin->dst_x;
    const int top = origin->dst_y;
    std::free(origin);
    const int right = left + width;
    const int bottom = top + height;
    if (left >= right || top >= bottom) {
        return std::nullopt;
    }
    return QPoint((left + right) / 2, (top + bottom) / 2);
}

} // namespace qv
