#include "linux/X11GlobalShortcut.h"

#include "common/Boundary.h"
#include "linux/XcbConnection.h"

#include <QSocketNotifier>
#include <QString>
#include <cstdlib>

namespace qv {

namespace {

// The modifier bits of a key event's state (buttons left out).
constexpr std::uint16_t kModifierBits = 0xff;

} // namespace

X11GlobalShortcut::X11GlobalShortcut()
    : m_connection(std::make_unique<XcbConnection>())
{
    if (!m_connection->ok()) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection->get()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this,
        [this] { Boundary::run(QStringLiteral("global shortcut failed"), [this] { ReadEvents(); }); });
}

X11GlobalShortcut::~X11GlobalShortcut()
{
    m_notifier.reset();
    Ungrab();
}

std::optional<std::uint32_t> X11GlobalShortcut::KeysymOf(Qt::Key key)
{
    const int code = static_cast<int>(key);
    // Latin-1 keys: the toolkit names them by their upper-case character, as X does.
    if (code >= 0x20 && code <= 0xff) {
        return static_cast<std::uint32_t>(code);
    }
    if (code >= Qt::Key_F1 && code <= Qt::Key_F35) {
        return 0xffbeU + static_cast<std::uint32_t>(code - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Insert:
        return 0xff63;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Pause:
        return 0xff13;
    case Qt::Key_Print:
        return 0xff61;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    default:
        return std::nullopt;
    }
}

std::uint16_t X11GlobalShortcut::ModifierMaskOf(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        mask |= XCB_MOD_MASK_1;
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

bool X11GlobalShortcut::Register(Qt::Key key, Qt::KeyboardModifiers modifiers, std::function<void()> pressed)
{
    Ungrab();
    if (!m_connection->ok()) {
        return false;
    }
    const std::optional<std::uint32_t> keysym = KeysymOf(key);
    if (!keysym) {
        return false;
    }
    // A letter sits on its key as the lower-case keysym, the upper case one level up.
    std::optional<xcb_keycode_t> keycode = m_connection->keycodeOf(*keysym);
    if (!keycode && *keysym >= 'A' && *keysym <= 'Z') {
        keycode = m_connection->keycodeOf(*keysym + ('a' - 'A'));
    }
    if (!keycode) {
        return false;
    }
    const std::uint16_t mask = ModifierMaskOf(modifiers);
    const std::uint16_t numLock = m_connection->numLockMask();
    xcb_connection_t* connection = m_connection->get();
    m_keycode = *keycode;
    for (const std::uint16_t locks :
        { std::uint16_t(0), std::uint16_t(XCB_MOD_MASK_LOCK), numLock, std::uint16_t(XCB_MOD_MASK_LOCK | numLock) }) {
        const auto variant = static_cast<std::uint16_t>(mask | locks);
        bool already = false;
        for (const std::uint16_t grabbed : m_grabbed) {
            already = already || grabbed == variant;
        }
        if (already) {
            continue;
        }
        xcb_generic_error_t* error = xcb_request_check(connection,
            xcb_grab_key_checked(
                connection, 1, m_connection->root(), variant, m_keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        if (error != nullptr) {
            std::free(error); // another client holds it
            Ungrab();
            return false;
        }
        m_grabbed.push_back(variant);
    }
    xcb_flush(connection);
    m_modifiers = mask;
    m_locks = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);
    m_pressed = std::move(pressed);
    return true;
}

void X11GlobalShortcut::Unregister()
{
    Ungrab();
}

void X11GlobalShortcut::Ungrab()
{
    if (!m_grabbed.empty() && m_connection->ok()) {
        for (const std::uint16_t variant : m_grabbed) {
            xcb_ungrab_key(m_connection->get(), m_keycode, m_connection->root(), variant);
        }
        xcb_flush(m_connection->get());
    }
    m_grabbed.clear();
    m_pressed = nullptr;
}

void X11GlobalShortcut::ReadEvents()
{
    xcb_connection_t* connection = m_connection->get();
    const std::uint16_t locks = m_locks;
    bool pressed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS && !m_grabbed.empty()) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            const auto held = static_cast<std::uint16_t>(key->state & kModifierBits & ~locks);
            pressed = pressed || (key->detail == m_keycode && held == m_modifiers);
        }
        std::free(event);
    }
    // One call however many presses were queued (a held key repeats).
    if (pressed && m_pressed) {
        const std::function<void()> callback = m_pressed;
        callback();
    }
}

} // namespace qv
