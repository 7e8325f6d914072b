#pragma once

#include "common/PlatformNames.h"
#include "locking/AppSettingsLimit.h"
#include "locking/AppSettingsSnapshot.h"
#include "viewmodels/AutoSaveViewModel.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/NumberBounds.h"

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

namespace qv {

class AsyncRelayCommand;
class IAppSettingsService;
class IAutostart;
class IClock;
class IDataRelocationService;
class IEmergencyBypassService;
class IGuardActions;
class ISettingsLockService;
class IWindowService;
class Messenger;
class RelayCommand;
class SupportPromptService;

// The "General" settings page: start at sign-in, the length of today's pause, the settings lock, the
// emergency bypass and its uses a day, and the away threshold, each saved the moment it changes. While
// the settings are locked a change may only make them stricter than the lock's baseline; a looser one
// is put back and explained. Also the page's actions: today's pause (which the tray runs too), locking
// the settings (also from the tray), the data folder, the donation page and the version line.
// Made once and kept for the run. UI thread only.
class SettingsPageViewModel : public AutoSaveViewModel, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool startWithWindows READ startWithWindows WRITE setStartWithWindows NOTIFY startWithWindowsChanged)
    Q_PROPERTY(
        double pauseLengthMinutes READ pauseLengthMinutes WRITE setPauseLengthMinutes NOTIFY pauseLengthMinutesChanged)
    Q_PROPERTY(bool settingsLocked READ settingsLocked WRITE setSettingsLocked NOTIFY settingsLockedChanged)
    Q_PROPERTY(bool emergencyBypassEnabled READ emergencyBypassEnabled WRITE setEmergencyBypassEnabled NOTIFY
            emergencyBypassEnabledChanged)
    Q_PROPERTY(double emergencyBypassUses READ emergencyBypassUses WRITE setEmergencyBypassUses NOTIFY
            emergencyBypassUsesChanged)
    Q_PROPERTY(double idleThresholdMinutes READ idleThresholdMinutes WRITE setIdleThresholdMinutes NOTIFY
            idleThresholdMinutesChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString currentDir READ currentDir NOTIFY currentDirChanged)
    Q_PROPERTY(bool isPortable READ isPortable CONSTANT)
    Q_PROPERTY(QString dataStatus READ dataStatus NOTIFY dataStatusChanged)
    Q_PROPERTY(qv::LockBannerViewModel* lockBanner READ lockBanner CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString autostartTitle READ autostartTitle CONSTANT)
    Q_PROPERTY(QString emergencyRemainingText READ emergencyRemainingText NOTIFY emergencyRemainingTextChanged)
    Q_PROPERTY(bool canToggleAutostart READ canToggleAutostart NOTIFY canToggleAutostartChanged)
    Q_PROPERTY(bool canToggleEmergency READ canToggleEmergency NOTIFY canToggleEmergencyChanged)
    Q_PROPERTY(bool canToggleSettingsLock READ canToggleSettingsLock NOTIFY canToggleSettingsLockChanged)
    Q_PROPERTY(qv::NumberBounds pauseLengthBounds READ pauseLengthBounds NOTIFY pauseLengthBoundsChanged)
    Q_PROPERTY(qv::NumberBounds emergencyUsesBounds READ emergencyUsesBounds NOTIFY emergencyUsesBoundsChanged)
    Q_PROPERTY(qv::NumberBounds idleBounds READ idleBounds NOTIFY idleBoundsChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool canPause READ canPause NOTIFY canPauseChanged)
    Q_PROPERTY(QString pauseButtonText READ pauseButtonText NOTIFY pauseButtonTextChanged)
    Q_PROPERTY(QString pauseStatus READ pauseStatus NOTIFY pauseStatusChanged)
    Q_PROPERTY(bool hasPauseStatus READ hasPauseStatus NOTIFY hasPauseStatusChanged)
    Q_PROPERTY(qv::ICommand* donateCommand READ donateCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* openDataFolderCommand READ openDataFolderCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* moveToAppFolderCommand READ moveToAppFolderCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* moveToDefaultCommand READ moveToDefaultCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* pauseCommand READ pauseCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* lockSettingsCommand READ lockSettingsCommand CONSTANT)

public:
    static constexpr const char* kRejection = "Locked · settings can only get stricter";

    // Everything given must outlive the view model. The clock gives the zone in which the pause's end
    // is shown.
    SettingsPageViewModel(IAppSettingsService& settings, IAutostart& autostart, IWindowService& windows,
        IDataRelocationService& relocation, IEmergencyBypassService& bypass, ISettingsLockService& lock,
        IGuardActions& actions, Messenger& messenger, SupportPromptService& support, const IClock& clock,
        QObject* parent = nullptr);
    ~SettingsPageViewModel() override;

    bool startWithWindows() const { return m_startWithWindows; }
    void setStartWithWindows(bool value);
    double pauseLengthMinutes() const { return m_pauseLengthMinutes; }
    void setPauseLengthMinutes(double value);
    bool settingsLocked() const { return m_settingsLocked; }
    void setSettingsLocked(bool value);
    bool emergencyBypassEnabled() const { return m_emergencyBypassEnabled; }
    void setEmergencyBypassEnabled(bool value);
    double emergencyBypassUses() const { return m_emergencyBypassUses; }
    void setEmergencyBypassUses(double value);
    double idleThresholdMinutes() const { return m_idleThresholdMinutes; }
    void setIdleThresholdMinutes(double value);

    QString status() const { return m_status; }
    QString currentDir() const { return m_currentDir; }
    bool isPortable() const { return m_isPortable; }
    QString dataStatus() const { return m_dataStatus; }
    LockBannerViewModel* lockBanner() const { return m_lockBanner; }
    QString versionText() const { return VersionText(); }
    // The start-at-sign-in setting's title in the words of this build's platform.
    QString autostartTitle() const { return PlatformNames::AutostartTitle(); }
    // "<n> left today", read anew on every call.
    QString emergencyRemainingText() const;

    bool canToggleAutostart() const;
    bool canToggleEmergency() const;
    bool canToggleSettingsLock() const { return !m_limit.has_value(); }
    NumberBounds pauseLengthBounds() const;
    NumberBounds emergencyUsesBounds() const;
    NumberBounds idleBounds() const;

    bool isPaused() const;
    bool canPause() const;
    QString pauseButtonText() const;
    QString pauseStatus() const;
    bool hasPauseStatus() const { return !pauseStatus().isEmpty(); }

    ICommand* donateCommand();
    ICommand* openDataFolderCommand();
    ICommand* moveToAppFolderCommand();
    ICommand* moveToDefaultCommand();
    ICommand* pauseCommand();
    ICommand* lockSettingsCommand();

    // Shows autostart as it now is, when another writer (the first run) changed it; nothing while the
    // page is saving.
    void RefreshAutostart();

    void OnShown() override { RefreshPause(); }
    void OnSecond() override { RefreshPause(); }

    // The body of the pause command: ends a running pause at once; otherwise asks and, when the user
    // agrees, starts today's pause of the stored length. Failures of the pause itself fail the future.
    QFuture<void> Pause();
    // The body of the lock command: nothing while locked; otherwise turns the switch on and saves,
    // which asks first.
    QFuture<void> LockSettings();
    // Saves the page's values (see the class comment); completes when the lock question, if any, is
    // answered and the save is done. Never fails: a failure shows in status.
    QFuture<void> PersistAsync();

    // The version line of an informational version: "Version " and the text before any "+", or
    // "Version unknown" for an empty one.
    static QString VersionText(const QString& informationalVersion);
    // The program's own version line.
    static QString VersionText();

signals:
    void startWithWindowsChanged();
    void pauseLengthMinutesChanged();
    void settingsLockedChanged();
    void emergencyBypassEnabledChanged();
    void emergencyBypassUsesChanged();
    void idleThresholdMinutesChanged();
    void statusChanged();
    void currentDirChanged();
    void dataStatusChanged();
    void emergencyRemainingTextChanged();
    void canToggleAutostartChanged();
    void canToggleEmergencyChanged();
    void canToggleSettingsLockChanged();
    void pauseLengthBoundsChanged();
    void emergencyUsesBoundsChanged();
    void idleBoundsChanged();
    void isPausedChanged();
    void canPauseChanged();
    void pauseButtonTextChanged();
    void pauseStatusChanged();
    void hasPauseStatusChanged();

protected:
    bool IsAutoSavePaused() const override { return m_busy; }
    void AutoSave(const QString& name) override;

private:
    AppSettingsSnapshot StoredSnapshot();
    AppSettingsSnapshot EditedSnapshot() const;
    void ShowStored();
    void RefreshLimits();
    void RefreshPause();
    void Save(const AppSettingsSnapshot& edited);
    void WriteChanged(const AppSettingsSnapshot& edited);
    void RecordSave();
    void ConfirmLocking(std::function<void(bool)> answered);
    void SetStatus(const QString& value);
    void SetDataStatus(const QString& value);

    IAppSettingsService& m_settings;
    IAutostart& m_autostart;
    IWindowService& m_windows;
    IDataRelocationService& m_relocation;
    IEmergencyBypassService& m_bypass;
    ISettingsLockService& m_lock;
    IGuardActions& m_actions;
    SupportPromptService& m_support;
    const IClock& m_clock;

    AppSettingsSnapshot m_stored;
    std::optional<AppSettingsLimit> m_limit;
    bool m_busy = false;

    bool m_startWithWindows = false;
    double m_pauseLengthMinutes = 15;
    bool m_settingsLocked = false;
    bool m_emergencyBypassEnabled = false;
    double m_emergencyBypassUses = 1;
    double m_idleThresholdMinutes = 2;
    QString m_status;
    QString m_currentDir;
    bool m_isPortable = false;
    QString m_dataStatus;
    LockBannerViewModel* m_lockBanner = nullptr;

    RelayCommand* m_donateCommand = nullptr;
    RelayCommand* m_openDataFolderCommand = nullptr;
    RelayCommand* m_moveToAppFolderCommand = nullptr;
    RelayCommand* m_moveToDefaultCommand = nullptr;
    AsyncRelayCommand* m_pauseCommand = nullptr;
    AsyncRelayCommand* m_lockSettingsCommand = nullptr;
};

} // namespace qv
