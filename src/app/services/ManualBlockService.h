#pragma once

#include "services/IGuardPrompt.h"
#include "services/IManualBlockService.h"

#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

class IAppSettingsService;
class IGlobalShortcut;
class IWindowService;
class Messenger;

// Puts the block screen up at will under the prompt id -1003: from the manual-block page, the tray,
// the focus recipe, or the configured keyboard shortcut, which works in the main window (through
// ManualBlockShortcutMessage) and, where the system allows it, anywhere (through the global shortcut).
// The shortcut asks for confirmation first. UI thread only.
class ManualBlockService final : public QObject, public IManualBlockService {
    Q_OBJECT

public:
    // globalShortcut: null when the platform has none. Everything given must outlive the service.
    ManualBlockService(IWindowService& windows, IAppSettingsService& settings, GuardPromptFactory makePrompt,
        Messenger& messenger, IGlobalShortcut* globalShortcut = nullptr);
    ~ManualBlockService() override;

    void Activate() override;
    void ConfirmAndActivate(std::function<void()> done = {}) override;
    bool IsShowing() const override { return m_showing; }

    // A key press that may be the shortcut: with one stored, the same key and exactly the same
    // modifiers (Shift, Control, Alt, Meta), and no block showing or being confirmed, asks to block.
    void OnShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // Reads the stored shortcut again and hands it to the global shortcut.
    void ReloadShortcut();
    std::optional<QKeyCombination> Shortcut() const { return m_shortcut; }

    // The shortcut of a stored key-gesture text (KeyGestureText::Read: "Ctrl+Shift+B", "Alt+D1", or the
    // toolkit's portable "Alt+1" that earlier versions stored); none for a blank text, a text neither
    // form reads, or more than one key combination.
    static std::optional<QKeyCombination> ParseGesture(const QString& text);
    // The key-gesture text to store, which ParseGesture reads back (KeyGestureText::Write: the held
    // Ctrl, Shift, Alt and Cmd, each followed by "+", then the key list's name: "Ctrl+Shift+B", "Alt+D1",
    // "F5"); empty for a key that has no name there and so cannot be a shortcut.
    static QString GestureText(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // Whether the key is a modifier on its own (Shift, Ctrl, Alt, AltGr, Meta, the Windows keys), which
    // no shortcut is made of.
    static bool IsModifierKey(int key);

private:
    void Show();

    IWindowService& m_windows;
    IAppSettingsService& m_settings;
    const GuardPromptFactory m_makePrompt;
    IGlobalShortcut* m_globalShortcut;
    std::optional<QKeyCombination> m_shortcut;
    bool m_showing = false;
    bool m_confirming = false; // a confirmation asked for by the shortcut is open
    // Held weakly by the answer callback, which may outlive the service.
    std::shared_ptr<ManualBlockService*> m_self = std::make_shared<ManualBlockService*>(this);
};

} // namespace qv
