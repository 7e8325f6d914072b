#include "ManualBlockService.h"

#include "common/Boundary.h"
#include "common/IClock.h"
#include "common/Log.h"
#include "common/StoredMinutes.h"
#include "interaction/IGlobalShortcut.h"
#include "services/IAppSettingsService.h"
#include "services/IWindowService.h"
#include "services/KeyGestureText.h"
#include "services/Messenger.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"

#include <algorithm>

namespace qv {

namespace {

constexpr Qt::KeyboardModifiers kShortcutModifiers = KeyGestureText::kModifiers;

} // namespace

ManualBlockService::ManualBlockService(IWindowService& windows, IAppSettingsService& settings, AppDatabase& database,
    const IClock& clock, GuardPromptFactory makePrompt, Messenger& messenger, IGlobalShortcut* globalShortcut)
    : m_windows(windows)
    , m_settings(settings)
    , m_database(database)
    , m_clock(clock)
    , m_makePrompt(std::move(makePrompt))
    , m_globalShortcut(globalShortcut)
{
    ReloadShortcut();
    messenger.Register<ManualBlockShortcutMessage>(this,
        [](ManualBlockService* self, const ManualBlockShortcutMessage& m) { self->OnShortcut(m.Key, m.Modifiers); });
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
        const ManualBlockConfig config = m_settings.ManualBlock();
        const int staySec = StoredMinutes::ManualBlock.Seconds(config.BlockMinutes);
        StoreEnd(m_clock.GetUtcNow().addSecs(staySec), config.SentenceEnabled);
        if (!Show(staySec, config.SentenceEnabled)) {
            ClearStoredEnd();
        }
    } catch (...) {
        Log::Error(QStringLiteral("manual block failed to open"), std::current_exception());
        m_showing = false;
        ClearStoredEnd();
    }
}

bool ManualBlockService::HasStoredBlock()
{
    return !m_database.GetSetting(SettingKeys::ManualBlockEnd).isEmpty();
}

bool ManualBlockService::ResumeStoredBlock()
{
    if (m_showing) {
        return false;
    }
    const QString stored = m_database.GetSetting(SettingKeys::ManualBlockEnd);
    if (stored.isEmpty()) {
        return false;
    }
    const QDateTime end = QDateTime::fromString(stored, Qt::ISODateWithMs);
    const qint64 leftMs = end.isValid() ? m_clock.GetUtcNow().msecsTo(end) : 0;
    if (leftMs <= 0) {
        ClearStoredEnd();
        return false;
    }
    // Whole seconds, rounded up: the block never ends before its stored end.
    const int staySec = static_cast<int>(std::min<qint64>((leftMs + 999) / 1000, kMaxBlockMinutes * 60));
    const bool sentence = m_database.GetSetting(SettingKeys::ManualBlockSentence) == QLatin1String("1");
    m_showing = true;
    try {
        if (!Show(staySec, sentence)) {
            return false;
        }
    } catch (...) {
        Log::Error(QStringLiteral("manual block failed to open"), std::current_exception());
        m_showing = false;
        return false;
    }
    Log::Info(QStringLiteral("manual block shown again for the %1 s left").arg(staySec));
    return true;
}

void ManualBlockService::StoreEnd(const QDateTime& end, bool sentenceRequired)
{
    // The way out first: a stored end always has its own.
    m_database.SetSetting(
        SettingKeys::ManualBlockSentence, sentenceRequired ? QStringLiteral("1") : QStringLiteral("0"));
    m_database.SetSetting(SettingKeys::ManualBlockEnd, end.toUTC().toString(Qt::ISODateWithMs));
}

void ManualBlockService::ClearStoredEnd()
{
    m_database.SetSetting(SettingKeys::ManualBlockEnd, QStringLiteral(""));
}

void ManualBlockService::OnAnswered()
{
    m_showing = false;
    ClearStoredEnd();
}

bool ManualBlockService::Show(int staySec, bool sentenceRequired)
{
    const GuardPromptSetup setup { .GroupId = GuardPromptSetup::kManualBlockId,
        .TargetWindowId = 0,
        .Reason = QStringLiteral("Manual block"),
        .Snooze = SnoozeOffer {},
        .StaySec = staySec,
        .SentenceRequired = sentenceRequired,
        .ClosesItself = true,
        .ReasonDetail = QStringLiteral("you turned this on"),
        .ShakeAllowed = true };
    // Every answer is a way out the user took or the time running out: the block is over for good.
    std::shared_ptr<IGuardPrompt> prompt
        = m_makePrompt(setup, [self = std::weak_ptr<ManualBlockService*>(m_self)](PromptAnswer) {
              if (const auto service = self.lock()) {
                  Boundary::run(QStringLiteral("manual block end failed"), [&] { (*service)->OnAnswered(); });
              }
          });
    // A prompt closed without an answer (the program closing it) is no longer on screen either, but the
    // block still stands: its stored end stays for the next start.
    const std::weak_ptr<ManualBlockService*> self = m_self;
    prompt->CloseRequested.subscribe([self] {
        if (const auto service = self.lock()) {
            (*service)->m_showing = false;
        }
    });
    if (!m_windows.ShowPrompt(std::move(prompt))) {
        m_showing = false;
        return false;
    }
    return true;
}

} // namespace qv
