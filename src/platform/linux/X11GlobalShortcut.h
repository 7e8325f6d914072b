#pragma once

#include "interaction/IGlobalShortcut.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xproto.h>

class QSocketNotifier;

namespace qv {

class XcbConnection;

// The global shortcut on X11: a passive grab of the key with its modifiers on the root window, on a
// connection of its own, so the X server sends the key press here whichever window has the focus.
// The grab is taken with and without Caps Lock and Num Lock, which would otherwise make the
// combination differ. Lives on the thread that creates it, which runs a Qt event loop.
class X11GlobalShortcut final : public QObject, public IGlobalShortcut {
    Q_OBJECT

public:
    X11GlobalShortcut();
    ~X11GlobalShortcut() override;

    X11GlobalShortcut(const X11GlobalShortcut&) = delete;
    X11GlobalShortcut& operator=(const X11GlobalShortcut&) = delete;

    bool Register(Qt::Key key, Qt::KeyboardModifiers modifiers, std::function<void()> pressed) override;
    void Unregister() override;

    // The X keysym of a key of the toolkit: Latin-1 keys and the common named keys; none for others.
    static std::optional<std::uint32_t> KeysymOf(Qt::Key key);
    // The X modifier mask of the toolkit's Shift, Control, Alt (Mod1) and Meta (Mod4).
    static std::uint16_t ModifierMaskOf(Qt::KeyboardModifiers modifiers);

private:
    void ReadEvents();
    void Ungrab();

    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_pressed;
    xcb_keycode_t m_keycode = 0;
    std::uint16_t m_modifiers = 0;
    std::uint16_t m_locks = 0; // Caps Lock and Num Lock, left out when comparing a press
    std::vector<std::uint16_t> m_grabbed; // the modifier masks grabbed with m_keycode
};

} // namespace qv
