#include "SelectionOwner.h"

#include <QElapsedTimer>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

namespace qv::e2e {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t MakeWindow(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    return window;
}

// The names under which a program may ask for plain text.
constexpr std::array<const char*, 5> kTextTargets { "UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8",
    "text/plain" };

} // namespace

SelectionOwner::SelectionOwner(const QString& display)
    : m_display(display)
{
    m_connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (m_connection == nullptr || xcb_connection_has_error(m_connection) != 0) {
        m_failure = QStringLiteral("no connection to ") + display;
        return;
    }
    m_window = MakeWindow(m_connection);
    m_thread = std::thread([this] { Serve(); });
}

SelectionOwner::~SelectionOwner()
{
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_connection != nullptr) {
        xcb_disconnect(m_connection);
    }
}

xcb_atom_t SelectionOwner::Atom(const char* name) const
{
    return InternAtom(m_connection, name);
}

bool SelectionOwner::Offer(const QString& text)
{
    if (!m_failure.isEmpty()) {
        return false;
    }
    {
        const std::lock_guard lock(m_textMutex);
        m_text = text.toUtf8();
    }
    bool owned = true;
    for (const xcb_atom_t selection : { Atom("CLIPBOARD"), xcb_atom_t(XCB_ATOM_PRIMARY) }) {
        xcb_set_selection_owner(m_connection, m_window, selection, XCB_CURRENT_TIME);
        const Reply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, selection), nullptr));
        owned = owned && reply && reply->owner == m_window;
    }
    return owned;
}

void SelectionOwner::Serve()
{
    pollfd watched { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
    while (!m_stop) {
        poll(&watched, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
                Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection) != 0) {
            return;
        }
    }
}

void SelectionOwner::Answer(const xcb_selection_request_event_t& request)
{
    // An old client names no property: the target's name is used instead.
    const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    xcb_atom_t answered = XCB_ATOM_NONE;
    if (request.target == Atom("TARGETS")) {
        std::vector<xcb_atom_t> targets { Atom("TARGETS") };
        for (const char* name : kTextTargets) {
            targets.push_back(Atom(name));
        }
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
            static_cast<std::uint32_t>(targets.size()), targets.data());
        answered = property;
    } else {
        for (const char* name : kTextTargets) {
            if (request.target == Atom(name)) {
                const std::lock_guard lock(m_textMutex);
                xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                    static_cast<std::uint32_t>(m_text.size()), m_text.constData());
                answered = property;
                break;
            }
        }
    }
    // Always 32 bytes on the wire.
    std::array<char, 32> buffer {};
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = answered;
    std::memcpy(buffer.data(), &notify, sizeof notify);
    xcb_send_event(m_connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, buffer.data());
    xcb_flush(m_connection);
}

std::optional<QString> SelectionOwner::ReadClipboard(int deadlineMs) const
{
    xcb_connection_t* reader = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(reader, &xcb_disconnect);
    if (reader == nullptr || xcb_connection_has_error(reader) != 0) {
        return std::nullopt;
    }
    const xcb_window_t window = MakeWindow(reader);
    const xcb_atom_t property = InternAtom(reader, "QV_PASTED");
    const xcb_atom_t utf8 = InternAtom(reader, "UTF8_STRING");
    xcb_convert_selection(reader, window, InternAtom(reader, "CLIPBOARD"), utf8, property, XCB_CURRENT_TIME);
    xcb_flush(reader);
    QElapsedTimer waited;
    waited.start();
    pollfd watched { xcb_get_file_descriptor(reader), POLLIN, 0 };
    while (waited.elapsed() < deadlineMs) {
        poll(&watched, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(reader)) {
            const bool notified = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
            const bool refused
                = notified && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
            std::free(event);
            if (refused) {
                return std::nullopt;
            }
            if (notified) {
                const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(reader,
                    xcb_get_property(reader, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16), nullptr));
                if (!reply) {
                    return std::nullopt;
                }
                return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
            }
        }
    }
    return std::nullopt;
}

} // namespace qv::e2e
