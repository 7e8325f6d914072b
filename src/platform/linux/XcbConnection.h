#pragma once

#include "linux/XlibTextDecoder.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace qv {

// One connection to the X server with the atoms the platform layer uses. xcb is thread-safe, so a
// connection may be used from any thread. A connection that could not be opened, or that broke,
// answers every query with nothing.
class XcbConnection {
public:
    // Connects to the display named by DISPLAY.
    XcbConnection();
    ~XcbConnection();

    XcbConnection(const XcbConnection&) = delete;
    XcbConnection& operator=(const XcbConnection&) = delete;

    // Whether the connection is open and unbroken.
    bool ok() const;
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    struct Atoms {
        xcb_atom_t NetActiveWindow = XCB_ATOM_NONE;
        xcb_atom_t NetWmName = XCB_ATOM_NONE;
        xcb_atom_t NetWmPid = XCB_ATOM_NONE;
        xcb_atom_t Utf8String = XCB_ATOM_NONE;
    };
    const Atoms& atoms() const { return m_atoms; }
    // The atom of the name on the connection (made when missing); XCB_ATOM_NONE when the server does not
    // answer. Blocks for one round trip.
    static xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

    // The window named by the root's _NET_ACTIVE_WINDOW; none when unset, 0 or unreadable.
    std::optional<xcb_window_t> activeWindow() const;

    // A property read in flight; its reply is collected by take...(), so several reads share one
    // round trip.
    xcb_get_property_cookie_t requestProperty(xcb_window_t window, xcb_atom_t property, std::uint32_t maxLongs) const;
    // The property's value when it exists and is of the type asked for (XCB_ATOM_ANY for any type; the
    // type found is then stored in foundType).
    std::optional<QByteArray> takeProperty(
        xcb_get_property_cookie_t cookie, xcb_atom_t type, xcb_atom_t* foundType = nullptr) const;
    // A CARDINAL property's first value.
    std::optional<std::uint32_t> takeCardinal(xcb_get_property_cookie_t cookie) const;

    // A keycode that carries the keysym on the keyboard (in any of its levels); none when no key does.
    std::optional<xcb_keycode_t> keycodeOf(std::uint32_t keysym) const;
    // The modifier mask that Num Lock sets; 0 when no modifier carries it.
    std::uint16_t numLockMask() const;

    // The window's title: _NET_WM_NAME in UTF-8, or else WM_NAME in its type's encoding (UTF8_STRING,
    // STRING in Latin-1, COMPOUND_TEXT and the locale's encodings through Xlib); "" when it has neither
    // or they cannot be read.
    QString readTitle(xcb_window_t window) const;

private:
    QString readTitleOrNull(xcb_window_t window) const;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    Atoms m_atoms;
    mutable XlibTextDecoder m_textDecoder;
};

} // namespace qv
