#pragma once

#include <QString>
#include <Qt>

namespace qv {

// A key press in the main window that may be the manual-block shortcut; the manual-block service
// compares it with the configured one.
struct ManualBlockShortcutMessage {
    Qt::Key Key = Qt::Key_unknown;
    Qt::KeyboardModifiers Modifiers;

    bool operator==(const ManualBlockShortcutMessage&) const = default;

    // The printed form with the toolkit's names, e.g.
    // "ManualBlockShortcutMessage { Key = Key_B, Modifiers = ShiftModifier|ControlModifier }".
    QString toString() const;
};

} // namespace qv
