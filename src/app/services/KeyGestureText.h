#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace qv {

// The text form in which the settings file keeps a keyboard shortcut: the held modifiers in the order
// Ctrl, Shift, Alt and Cmd (the Windows or meta key), each followed by "+", then the key's name from the
// keyboard's key list: "Ctrl+Shift+B", "Alt+D1", "F5", "Back", "Delete", "OemPlus". Read back as well:
// the toolkit's portable text that earlier versions stored ("Alt+1", "Meta+Home", "Backspace"), so that
// a shortcut saved by them keeps working.
class KeyGestureText {
public:
    KeyGestureText() = delete;

    // The modifiers a shortcut is made of; others (the keypad flag among them) are no part of it.
    static constexpr Qt::KeyboardModifiers kModifiers
        = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

    // The stored text of the key with the modifiers among kModifiers; empty when the key has no name in
    // the key list (a dead key, Compose, a character such as "µ" or "!"), which cannot be stored.
    static QString Write(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // The key and modifiers of a text in either form, surrounding white space ignored, names in any
    // letter case; none for blank text, more than one combination, or text that neither form reads.
    static std::optional<QKeyCombination> Read(const QString& text);
};

} // namespace qv
