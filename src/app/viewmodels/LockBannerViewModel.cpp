#include "LockBannerViewModel.h"

#include "AsyncRelayCommand.h"
#include "services/IAppSettingsService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"

namespace qv {

LockBannerViewModel::LockBannerViewModel(
    ISettingsLockService& lock, IAppSettingsService& settings, Messenger& messenger, QObject* parent)
    : ViewModelBase(parent)
    , m_lock(lock)
    , m_settings(settings)
    , m_active(settings.SettingsLocked())
{
    messenger.Register<SettingsLockChangedMessage>(
        this, [](LockBannerViewModel* self, const SettingsLockChangedMessage&) { self->Refresh(); });
}

void LockBannerViewModel::Refresh()
{
    SetProperty(m_active, m_settings.SettingsLocked(), { "isActive" });
}

ICommand* LockBannerViewModel::unlockCommand()
{
    return MakeOnce(
        m_unlock, QStringLiteral("unlock failed"), [this] { return QFuture<void>(m_lock.UnlockAsync()); }, this);
}

} // namespace qv
