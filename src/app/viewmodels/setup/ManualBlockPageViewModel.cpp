#include "ManualBlockPageViewModel.h"

#include "common/Saturating.h"
#include "services/IAppSettingsService.h"
#include "services/IManualBlockService.h"
#include "services/IWindowService.h"
#include "services/Messenger.h"
#include "storage/ManualBlockConfig.h"
#include "viewmodels/AsyncRelayCommand.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/rules/BypassOptionsViewModel.h"

#include <QPointer>
#include <QPromise>
#include <exception>
#include <memory>

namespace qv {

ManualBlockPageViewModel::ManualBlockPageViewModel(IAppSettingsService& settings, IWindowService& windows,
    IManualBlockService& manualBlock, Messenger& messenger, QObject* parent)
    : AutoSaveViewModel({ QStringLiteral("keyboardShortcut"), QStringLiteral("blockMinutes") }, parent)
    , m_settings(settings)
    , m_windows(windows)
    , m_manualBlock(manualBlock)
    , m_messenger(messenger)
{
    const ManualBlockConfig stored = m_settings.ManualBlock();
    // The snooze card stays hidden and its options are never stored: a manual block offers no snooze.
    m_bypass = new BypassOptionsViewModel(BypassOptions { SnoozeConfig(false, 5, 1), stored.SentenceEnabled },
        QStringLiteral("Type the sentence shown to end the block"), QStringLiteral("Shown when the block starts."),
        QString(), true, false, this);
    m_blockMinutes = stored.BlockMinutes;
    m_keyboardShortcut = stored.KeyboardShortcut;
    connect(m_bypass, &BypassOptionsViewModel::optionsChanged, this, [this] { Persist(); });
    messenger.Register<SettingsReplacedMessage>(
        this, [](ManualBlockPageViewModel* self, const SettingsReplacedMessage&) { self->Reload(); });
    MarkLoaded();
}

ManualBlockPageViewModel::~ManualBlockPageViewModel() = default;

void ManualBlockPageViewModel::setBlockMinutes(double value)
{
    SetProperty(m_blockMinutes, value, { "blockMinutes" });
}

void ManualBlockPageViewModel::setKeyboardShortcut(const QString& value)
{
    SetProperty(m_keyboardShortcut, value, { "keyboardShortcut" });
}

void ManualBlockPageViewModel::SetStatus(const QString& value)
{
    SetProperty(m_status, value, { "status" });
}

void ManualBlockPageViewModel::AutoSave(const QString& /*name*/)
{
    Persist();
}

void ManualBlockPageViewModel::Persist()
{
    try {
        const BypassOptions options = m_bypass->Options();
        ManualBlockConfig config;
        config.BlockMinutes = Saturating::WholePart(m_blockMinutes);
        config.SentenceEnabled = options.SentenceEnabled;
        config.KeyboardShortcut = m_keyboardShortcut.trimmed();
        m_settings.SetManualBlock(config);
        SetStatus(QString());
        RaiseSaved();
    } catch (const std::exception& error) {
        SetStatus(SaveFailed(QStringLiteral("save manual-block failed"), error));
    }
}

void ManualBlockPageViewModel::Reload()
{
    m_reloading = true;
    setBlockMinutes(m_settings.ManualBlock().BlockMinutes);
    m_reloading = false;
}

QFuture<void> ManualBlockPageViewModel::BlockNow()
{
    const int minutes = m_settings.ManualBlock().BlockMinutes;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QPointer<ManualBlockPageViewModel> self(this);
    m_windows.ConfirmBlock(minutes, [self, promise](bool confirmed) {
        try {
            if (confirmed && self) {
                self->m_manualBlock.Activate();
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return promise->future();
}

ICommand* ManualBlockPageViewModel::blockNowCommand()
{
    return MakeOnce(
        m_blockNowCommand, QStringLiteral("manual block failed"), [this] { return BlockNow(); }, this);
}

ICommand* ManualBlockPageViewModel::editBlockScreenCommand()
{
    return MakeOnce(
        m_editBlockScreenCommand, QStringLiteral("open block screen failed"),
        [this](const QVariant&) { m_messenger.Send(NavigateMessage { QStringLiteral("blockscreen") }); }, {}, this);
}

} // namespace qv
