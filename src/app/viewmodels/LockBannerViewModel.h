#pragma once

#include "ViewModelBase.h"

namespace qv {

class AsyncRelayCommand;
class IAppSettingsService;
class ICommand;
class ISettingsLockService;
class Messenger;

// The settings-lock banner of a page whose settings the lock guards: shown while the settings are
// locked, with the way to unlock them (the confession dialog). Every banner follows the lock through
// SettingsLockChangedMessage. UI thread only.
class LockBannerViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the pages whose settings the lock guards")
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(qv::ICommand* unlockCommand READ unlockCommand CONSTANT)

public:
    // Everything given must outlive the view model.
    LockBannerViewModel(
        ISettingsLockService& lock, IAppSettingsService& settings, Messenger& messenger, QObject* parent = nullptr);

    bool isActive() const { return m_active; }
    ICommand* unlockCommand();

signals:
    void isActiveChanged();

private:
    void Refresh();

    ISettingsLockService& m_lock;
    IAppSettingsService& m_settings;
    bool m_active = false;
    AsyncRelayCommand* m_unlock = nullptr;
};

} // namespace qv
