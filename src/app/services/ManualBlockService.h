#pragma once

#include "services/IGuardPrompt.h"
#include "services/IManualBlockService.h"

#include <QDateTime>
#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

class AppDatabase;
class IAppSettingsService;
class IClock;
class IGlobalShortcut;
class IWindowService;
class Messenger;

// Puts the block screen up at will under the prompt id -1003: from the manual-block page, the tray,
// the focus recipe, or the configured keyboard shortcut, which works in the main window (through
// ManualBlockShortcutMessage) and, where the system allows it, anywhere (through the global shortcut).
// The shortcut asks for confirmation first. A block's end and its way out are stored when it starts and
// cleared when it is answered, so that a block outlives the program: the next start shows it again for the
// time left (ResumeStoredBlock). UI thread only.
class ManualBlockService final : public QObject, public IManualBlockService {
    Q_OBJECT

public:
    // The longest block the manual-block page allows, in minutes; a stored end further ahead than this is
    // cut to it (a clock set back must not make a block longer than any the user could choose).
    static constexpr int kMaxBlockMinutes = 480;

    // globalShortcut: null when the platform has none. Everything given must outlive the service.
    ManualBlockService(IWindowService& windows, IAppSettingsService& settings, AppDatabase& database,
        const IClock& clock, GuardPromptFactory makePrompt, Messenger& messenger,
        IGlobalShortcut* globalShortcut = nullptr);
    ~ManualBlockService() override;

    void Activate() override;
    void ConfirmAndActivate(std::function<void()> done = {}) override;
    bool IsShowing() const override { return m_showing; }

    // Shows the stored block again for the time left until its stored end, with the way out it was
    // started with; a stored end that has passed is cleared. Whether a block was put up.
    bool ResumeStoredBlock();
    // Whether a block's end is stored: the last run ended while a block was on screen unless this run
    // has started or resumed one since.
    bool HasStoredBlock();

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
    // Puts the block up for staySec seconds; false when it could not be shown.
    bool Show(int staySec, bool sentenceRequired);
    void StoreEnd(const QDateTime& end, bool sentenceRequired);
    void ClearStoredEnd();
    void OnAnswered();

    IWindowService& m_windows;
    IAppSettingsService& m_settings;
    AppDatabase& m_database;
    const IClock& m_clock;
    const GuardPromptFactory m_makePrompt;
    IGlobalShortcut* m_globalShortcut;
    std::optional<QKeyCombination> m_shortcut;
    bool m_showing = false;
    bool m_confirming = false; // a confirmation asked for by the shortcut is open
    // Held weakly by the answer callback, which may outlive the service.
    std::shared_ptr<ManualBlockService*> m_self = std::make_shared<ManualBlockService*>(this);
};

} // namespace qv
