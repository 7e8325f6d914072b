#include "linux/XcbConnection.h"

#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// Titles longer than this many 32-bit units (64 KiB) are cut.
constexpr std::uint32_t kTitleLongs = 16384;

xcb_atom_t intern(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// STRING is Latin-1; COMPOUND_TEXT without escape sequences is Latin-1 as well (its default
// character sets are ASCII and the right half of Latin-1).
bool isLatin1Name(const QByteArray& value, xcb_atom_t type)
{
    return type == XCB_ATOM_STRING || !value.contains('\x1b');
}

} // namespace

xcb_atom_t XcbConnection::InternAtom(xcb_connection_t* connection, const char* name)
{
    return intern(connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
}

XcbConnection::XcbConnection()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection) != 0) {
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem > 0) {
        m_root = screens.data->root;
    }
    const auto request = [this](const char* name) {
        return xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    };
    const auto active = request("_NET_ACTIVE_WINDOW");
    const auto name = request("_NET_WM_NAME");
    const auto pid = request("_NET_WM_PID");
    const auto utf8 = request("UTF8_STRING");
    m_atoms.NetActiveWindow = intern(m_connection, active);
    m_atoms.NetWmName = intern(m_connection, name);
    m_atoms.NetWmPid = intern(m_connection, pid);
    m_atoms.Utf8String = intern(m_connection, utf8);
}

XcbConnection::~XcbConnection()
{
    // xcb_connect never returns null; a failed connection must be released as well.
    xcb_disconnect(m_connection);
}

bool XcbConnection::ok() const
{
    return xcb_connection_has_error(m_connection) == 0 && m_root != XCB_WINDOW_NONE;
}

xcb_get_property_cookie_t XcbConnection::requestProperty(
    xcb_window_t window, xcb_atom_t property, std::uint32_t maxLongs) const
{
    return xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, maxLongs);
}

std::optional<QByteArray> XcbConnection::takeProperty(
    xcb_get_property_cookie_t cookie, xcb_atom_t type, xcb_atom_t* foundType) const
{
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, &error);
    std::free(error);
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::optional<QByteArray> value;
    if (reply->type != XCB_ATOM_NONE && (type == XCB_ATOM_ANY || reply->type == type)) {
        const int length = xcb_get_property_value_length(reply);
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
        if (foundType != nullptr) {
            *foundType = reply->type;
        }
    }
    std::free(reply);
    return value;
}

std::optional<std::uint32_t> XcbConnection::takeCardinal(xcb_get_property_cookie_t cookie) const
{
    const std::optional<QByteArray> value = takeProperty(cookie, XCB_ATOM_CARDINAL);
    if (!value || value->size() < static_cast<qsizetype>(sizeof(std::uint32_t))) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    std::memcpy(&number, value->constData(), sizeof number);
    return number;
}

std::optional<xcb_window_t> XcbConnection::activeWindow() const
{
    if (!ok()) {
        return std::nullopt;
    }
    const std::optional<QByteArray> value
        = takeProperty(requestProperty(m_root, m_atoms.NetActiveWindow, 1), XCB_ATOM_WINDOW);
    if (!value || value->size() < static_cast<qsizetype>(sizeof(xcb_window_t))) {
        return std::nullopt;
    }
    xcb_window_t window = XCB_WINDOW_NONE;
    std::memcpy(&window, value->constData(), sizeof window);
    if (window == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    return window;
}

QString XcbConnection::readTitle(xcb_window_t window) const
{
    QString title = readTitleOrNull(window);
    return title.isNull() ? QStringLiteral("") : title;
}

QString XcbConnection::readTitleOrNull(xcb_window_t window) const
{
    const auto netName = requestProperty(window, m_atoms.NetWmName, kTitleLongs);
    const auto legacyName = requestProperty(window, XCB_ATOM_WM_NAME, kTitleLongs);
    const std::optional<QByteArray> utf8 = takeProperty(netName, m_atoms.Utf8String);
    xcb_atom_t legacyType = XCB_ATOM_NONE;
    const std::optional<QByteArray> legacy = takeProperty(legacyName, XCB_ATOM_ANY, &legacyType);
    if (utf8) {
        return QString::fromUtf8(*utf8);
    }
    if (legacy) {
        if (legacyType == m_atoms.Utf8String) {
            return QString::fromUtf8(*legacy);
        }
        if (isLatin1Name(*legacy, legacyType)) {
            return QString::fromLatin1(*legacy);
        }
        // Character sets switched inside the text: Xlib's conversion knows them.
        return m_textDecoder.decode(*legacy, legacyType);
    }
    return QString();
}

std::optional<xcb_keycode_t> XcbConnection::keycodeOf(std::uint32_t keysym) const
{
    if (!ok()) {
        return std::nullopt;
    }
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const xcb_keycode_t first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* reply
        = xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(reply);
    std::optional<xcb_keycode_t> found;
    for (int i = 0; i < total && perCode > 0; ++i) {
        if (syms[i] == keysym) {
            found = static_cast<xcb_keycode_t>(first + i / perCode);
            break;
        }
    }
    std::free(reply);
    return found;
}

std::uint16_t XcbConnection::numLockMask() const
{
    constexpr xcb_keysym_t kNumLock = 0xff7f;
    const std::optional<xcb_keycode_t> numLock = keycodeOf(kNumLock);
    if (!numLock) {
        return 0;
    }
    xcb_get_modifier_mapping_reply_t* reply
        = xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    if (reply == nullptr) {
        return 0;
    }
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    std::uint16_t mask = 0;
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            if (codes[modifier * perModifier + k] == *numLock) {
                mask = static_cast<std::uint16_t>(1U << modifier);
                break;
            }
        }
    }
    std::free(reply);
    return mask;
}

} // namespace qv
