#include "ManualBlockService.h"

#include "common/Log.h"
#include "common/StoredMinutes.h"
#include "interaction/IGlobalShortcut.h"
#include "services/IAppSettingsService.h"
#include "services/IWindowService.h"
#include "services/KeyGestureText.h"
#include "services/Messenger.h"

namespace qv {

namespace {

constexpr Qt::KeyboardModifiers kShortcutModifiers = KeyGestureText::kModifiers;

} // namespace

ManualBlockService::ManualBlockService(IWindowService& windows, IAppSettingsService& settings,
    GuardPromptFactory makePrompt, Messenger& messenger, IGlobalShortcut* globalShortcut)
    : m_windows(windows)
    , m_settings(settings)
    , m_makePrompt(std::move(makePrompt))
    , m_globalShortcut(globalShortcut)
{
    ReloadShortcut();
    messenger.Register<ManualBlockShortcutMessage>(
        this, [](ManualBlockService* self, const ManualBlockShortcutMessage& m) { self->OnShortcut(m.Key, m.Modifiers); });
    messenger.Register<SettingsChangedMessage>(
        this, [](ManualBlockService* self, const SettingsChangedMessage&) { self->ReloadShortcut(); });
}

ManualBlockService::~ManualBlockService()
{
    if (m_globalShortcut != nullptr) {
        m_globalShortcut->Unregister();
    }
}

std::optional<QKeyCombination> ManualBlockService::ParseGesture(const QString& text)
{
    return KeyGestureText::Read(text);
}

QString ManualBlockService::GestureText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return KeyGestureText::Write(key, modifiers);
}

bool ManualBlockService::IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

void ManualBlockService::ReloadShortcut()
{
    const std::optional<QKeyCombination> shortcut = ParseGesture(m_settings.ManualBlock().KeyboardShortcut);
    if (shortcut == m_shortcut) {
        return;
    }
    m_shortcut = shortcut;
    if (m_globalShortcut == nullptr) {
        return;
    }
    if (!m_shortcut) {
        m_globalShortcut->Unregister();
        return;
    }
    const bool held = m_globalShortcut->Register(m_shortcut->key(), m_shortcut->keyboardModifiers(),
        [self = std::weak_ptr<ManualBlockService*>(m_self), combination = *m_shortcut] {
            if (const auto service = self.lock()) {
                (*service)->OnShortcut(combination.key(), combination.keyboardModifiers());
            }
        });
    if (!held) {
        // The main window still reports the shortcut while it has the focus.
        Log::Info(QStringLiteral("manual block shortcut not available outside the main window: ")
            + GestureText(m_shortcut->key(), m_shortcut->keyboardModifiers()));
    }
}

void ManualBlockService::OnShortcut(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!m_shortcut || m_showing || m_confirming) {
        return;
    }
    if (m_shortcut->key() != key || m_shortcut->keyboardModifiers() != (modifiers & kShortcutModifiers)
        || (modifiers & ~(kShortcutModifiers | Qt::KeypadModifier)) != Qt::NoModifier) {
        return;
    }
    m_confirming = true;
    ConfirmAndActivate([self = std::weak_ptr<ManualBlockService*>(m_self)] {
        if (const auto service = self.lock()) {
            (*service)->m_confirming = false;
        }
    });
}

void ManualBlockService::ConfirmAndActivate(std::function<void()> done)
{
    const int minutes = StoredMinutes::ManualBlock.Clamp(m_settings.ManualBlock().BlockMinutes);
    m_windows.ConfirmBlock(minutes, [self = std::weak_ptr<ManualBlockService*>(m_self), done](bool confirmed) {
        const auto service = self.lock();
        if (confirmed && service) {
            (*service)->Activate();
        }
        if (done) {
            done();
        }
    });
}

void ManualBlockService::Activate()
{
    if (m_showing) {
        return;
    }
    m_showing = true;
    try {
        Show();
    } catch (...) {
        Log::Error(QStringLiteral("manual block failed to open"), std::current_exception());
        m_showing = false;
    }
}

void ManualBlockService::Show()
{
    const ManualBlockConfig config = m_settings.ManualBlock();
    const GuardPromptSetup setup { .GroupId = GuardPromptSetup::kManualBlockId,
        .TargetWindowId = 0,
        .Reason = QStringLiteral("Manual block"),
        .Snooze = SnoozeOffer {},
        .StaySec = StoredMinutes::ManualBlock.Seconds(config.BlockMinutes),
        .SentenceRequired = config.SentenceEnabled,
        .ClosesItself = true,
        .ReasonDetail = QStringLiteral("you turned this on"),
        .ShakeAllowed = true };
    std::shared_ptr<IGuardPrompt> prompt
        = m_makePrompt(setup, [self = std::weak_ptr<ManualBlockService*>(m_self)](PromptAnswer) {
              if (const auto service = self.lock()) {
                  (*service)->m_showing = false;
              }
          });
    // A prompt closed without an answer (the program closing it) is no longer on screen either.
    const std::weak_ptr<ManualBlockService*> self = m_self;
    prompt->CloseRequested.subscribe([self] {
        if (const auto service = self.lock()) {
            (*service)->m_showing = false;
        }
    });
    if (!m_windows.ShowPrompt(std::move(prompt))) {
        m_showing = false;
    }
}

} // namespace qv
