#pragma once

#include <Qt>
#include <functional>

namespace qv {

// One key combination that reaches the program wherever the keyboard focus is. Used on the thread
// that made it, which runs an event loop; the callback is called there.
class IGlobalShortcut {
public:
    virtual ~IGlobalShortcut() = default;

    // Replaces the combination held so far with this one (Shift, Control, Alt and Meta count; other
    // modifiers are ignored). False, and nothing held, when the system refused it: no display, a key
    // the keyboard does not have, or a combination another program holds.
    virtual bool Register(Qt::Key key, Qt::KeyboardModifiers modifiers, std::function<void()> pressed) = 0;
    // Lets the combination go. Safe when nothing is held.
    virtual void Unregister() = 0;

protected:
    IGlobalShortcut() = default;
    IGlobalShortcut(const IGlobalShortcut&) = default;
    IGlobalShortcut& operator=(const IGlobalShortcut&) = default;
};

} // namespace qv
