#include "SettingsPageViewModel.h"

#include "common/IAutostart.h"
#include "common/IClock.h"
#include "services/IAppSettingsService.h"
#include "services/IDataRelocationService.h"
#include "services/IEmergencyBypassService.h"
#include "services/IGuardActions.h"
#include "services/ISettingsLockService.h"
#include "services/IWindowService.h"
#include "services/Messenger.h"
#include "services/SettingsLockScopes.h"
#include "services/SupportPromptService.h"
#include "viewmodels/AsyncRelayCommand.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/RelayCommand.h"

#include <QLocale>
#include <QPointer>
#include <QPromise>
#include <QUrl>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>

#ifndef QV_INFORMATIONAL_VERSION
#define QV_INFORMATIONAL_VERSION ""
#endif

namespace qv {
namespace {

// The watched Qt property names, in the order the page lists its settings.
QSet<QString> WatchedNames()
{
    return { QStringLiteral("startWithWindows"), QStringLiteral("idleThresholdMinutes"),
        QStringLiteral("emergencyBypassEnabled"), QStringLiteral("emergencyBypassUses"),
        QStringLiteral("settingsLocked"), QStringLiteral("pauseLengthMinutes") };
}

// A number box's value as a whole number, the fraction cut off toward zero; beyond int, the nearest
// int (no box goes near it).
int Whole(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated >= 2147483647.0) {
        return 2147483647;
    }
    if (truncated <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(truncated);
}

QFuture<void> Done()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// The one way a page reports a problem with the data folder: the service's message, as it is.
IDataRelocationService::Report ReportTo(const QPointer<QObject>& owner, const std::function<void(const QString&)>& set)
{
    return [owner, set](const QString& message) {
        if (owner) {
            set(message);
        }
    };
}

} // namespace

SettingsPageViewModel::SettingsPageViewModel(IAppSettingsService& settings, IAutostart& autostart,
    IWindowService& windows, IDataRelocationService& relocation, IEmergencyBypassService& bypass,
    ISettingsLockService& lock, IGuardActions& actions, Messenger& messenger, SupportPromptService& support,
    const IClock& clock, QObject* parent)
    : AutoSaveViewModel(WatchedNames(), parent)
    , m_settings(settings)
    , m_autostart(autostart)
    , m_windows(windows)
    , m_relocation(relocation)
    , m_bypass(bypass)
    , m_lock(lock)
    , m_actions(actions)
    , m_support(support)
    , m_clock(clock)
{
    ShowStored();
    m_lockBanner = new LockBannerViewModel(lock, settings, messenger, this);
    messenger.Register<SettingsLockChangedMessage>(
        this, [](SettingsPageViewModel* self, const SettingsLockChangedMessage&) { self->RefreshLimits(); });
    messenger.Register<SettingsChangedMessage>(this, [](SettingsPageViewModel* self, const SettingsChangedMessage&) {
        if (!self->m_busy) {
            self->ShowStored();
        }
    });
    RefreshLimits();
    m_currentDir = relocation.CurrentDataFolder();
    m_isPortable = relocation.IsPortable();
    MarkLoaded();
}

SettingsPageViewModel::~SettingsPageViewModel() = default;

void SettingsPageViewModel::setStartWithWindows(bool value)
{
    SetProperty(m_startWithWindows, value, { "startWithWindows", "canToggleAutostart" });
}

void SettingsPageViewModel::setPauseLengthMinutes(double value)
{
    SetProperty(m_pauseLengthMinutes, value, { "pauseLengthMinutes" });
}

void SettingsPageViewModel::setSettingsLocked(bool value)
{
    SetProperty(m_settingsLocked, value, { "settingsLocked" });
}

void SettingsPageViewModel::setEmergencyBypassEnabled(bool value)
{
    SetProperty(m_emergencyBypassEnabled, value, { "emergencyBypassEnabled", "canToggleEmergency" });
}

void SettingsPageViewModel::setEmergencyBypassUses(double value)
{
    SetProperty(m_emergencyBypassUses, value, { "emergencyBypassUses" });
}

void SettingsPageViewModel::setIdleThresholdMinutes(double value)
{
    SetProperty(m_idleThresholdMinutes, value, { "idleThresholdMinutes" });
}

void SettingsPageViewModel::SetStatus(const QString& value)
{
    SetProperty(m_status, value, { "status" });
}

void SettingsPageViewModel::SetDataStatus(const QString& value)
{
    SetProperty(m_dataStatus, value, { "dataStatus" });
}

QString SettingsPageViewModel::emergencyRemainingText() const
{
    return QString::number(m_bypass.Remaining()) + QStringLiteral(" left today");
}

bool SettingsPageViewModel::canToggleAutostart() const
{
    return !m_startWithWindows || !m_limit || m_limit->CanDisableAutostart;
}

bool SettingsPageViewModel::canToggleEmergency() const
{
    return m_emergencyBypassEnabled || !m_limit || m_limit->CanEnableEmergency;
}

NumberBounds SettingsPageViewModel::pauseLengthBounds() const
{
    return NumberBounds::AtMost(1, 30, m_limit ? std::optional<double>(m_limit->MaxPauseLengthMin) : std::nullopt);
}

NumberBounds SettingsPageViewModel::emergencyUsesBounds() const
{
    return NumberBounds::AtMost(
        0, 3, m_limit && m_limit->MaxEmergencyUses ? std::optional<double>(*m_limit->MaxEmergencyUses) : std::nullopt);
}

NumberBounds SettingsPageViewModel::idleBounds() const
{
    return NumberBounds::AtLeast(1, 60, m_limit ? std::optional<double>(m_limit->MinIdleSec / 60.0) : std::nullopt);
}

bool SettingsPageViewModel::isPaused() const
{
    return m_actions.DisabledUntil().has_value();
}

bool SettingsPageViewModel::canPause() const
{
    return isPaused() || !m_actions.PauseUsedToday();
}

QString SettingsPageViewModel::pauseButtonText() const
{
    return isPaused() ? QStringLiteral("Resume rules") : QStringLiteral("Pause all rules…");
}

QString SettingsPageViewModel::pauseStatus() const
{
    if (const std::optional<QDateTime> until = m_actions.DisabledUntil()) {
        const QTime local = until->toTimeZone(m_clock.LocalTimeZone()).time();
        return QStringLiteral("Paused until ") + QLocale().toString(local, QLocale::ShortFormat);
    }
    if (m_actions.PauseUsedToday()) {
        return QStringLiteral("Used today. Back tomorrow.");
    }
    return {};
}

ICommand* SettingsPageViewModel::donateCommand()
{
    return MakeOnce(
        m_donateCommand, QStringLiteral("open donation page failed"),
        [this](const QVariant&) { m_support.OpenPage(QUrl(QString::fromLatin1(SupportPromptService::kDonationPage))); },
        {}, this);
}

ICommand* SettingsPageViewModel::openDataFolderCommand()
{
    return MakeOnce(
        m_openDataFolderCommand, QStringLiteral("open data folder failed"),
        [this](const QVariant&) { m_relocation.OpenDataFolder(); }, {}, this);
}

ICommand* SettingsPageViewModel::moveToAppFolderCommand()
{
    return MakeOnce(
        m_moveToAppFolderCommand, QStringLiteral("move data failed"),
        [this](const QVariant&) {
            m_relocation.MoveToAppFolder(
                ReportTo(QPointer<QObject>(this), [this](const QString& text) { SetDataStatus(text); }));
        },
        {}, this);
}

ICommand* SettingsPageViewModel::moveToDefaultCommand()
{
    return MakeOnce(
        m_moveToDefaultCommand, QStringLiteral("move data failed"),
        [this](const QVariant&) {
            m_relocation.MoveToDefault(
                ReportTo(QPointer<QObject>(this), [this](const QString& text) { SetDataStatus(text); }));
        },
        {}, this);
}

ICommand* SettingsPageViewModel::pauseCommand()
{
    return MakeOnce(
        m_pauseCommand, QStringLiteral("pause failed"), [this] { return Pause(); }, this,
        [this] { return canPause(); });
}

ICommand* SettingsPageViewModel::lockSettingsCommand()
{
    return MakeOnce(
        m_lockSettingsCommand, QStringLiteral("lock settings failed"), [this] { return LockSettings(); }, this);
}

QString SettingsPageViewModel::VersionText(const QString& informationalVersion)
{
    const QString version = informationalVersion.section(QLatin1Char('+'), 0, 0);
    if (version.isEmpty()) {
        return QStringLiteral("Version unknown");
    }
    return QStringLiteral("Version ") + version;
}

QString SettingsPageViewModel::VersionText()
{
    static const QString text = VersionText(QStringLiteral(QV_INFORMATIONAL_VERSION));
    return text;
}

AppSettingsSnapshot SettingsPageViewModel::StoredSnapshot()
{
    return AppSettingsSnapshot {
        .StartWithWindows = m_autostart.IsEnabled(),
        .EmergencyEnabled = m_settings.EmergencyBypassEnabled(),
        .EmergencyUses = m_settings.EmergencyBypassMax(),
        .PauseLengthMin = m_settings.PauseLengthMinutes(),
        .IdleSec = m_settings.IdleThresholdSec(),
    };
}

AppSettingsSnapshot SettingsPageViewModel::EditedSnapshot() const
{
    return AppSettingsSnapshot {
        .StartWithWindows = m_startWithWindows,
        .EmergencyEnabled = m_emergencyBypassEnabled,
        .EmergencyUses = Whole(m_emergencyBypassUses),
        .PauseLengthMin = Whole(m_pauseLengthMinutes),
        .IdleSec = Whole(m_idleThresholdMinutes) * 60,
    };
}

void SettingsPageViewModel::ShowStored()
{
    const bool wasBusy = m_busy;
    m_busy = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore { m_busy, wasBusy };

    m_stored = StoredSnapshot();
    setStartWithWindows(m_stored.StartWithWindows);
    setIdleThresholdMinutes(m_stored.IdleSec / 60.0);
    setEmergencyBypassEnabled(m_stored.EmergencyEnabled);
    setEmergencyBypassUses(m_stored.EmergencyUses);
    setPauseLengthMinutes(m_stored.PauseLengthMin);
    setSettingsLocked(m_settings.SettingsLocked());
    emit emergencyRemainingTextChanged();
}

void SettingsPageViewModel::RefreshAutostart()
{
    if (m_busy) {
        return;
    }
    const bool enabled = m_autostart.IsEnabled();
    if (enabled == m_stored.StartWithWindows) {
        return;
    }
    m_stored.StartWithWindows = enabled;
    m_busy = true;
    setStartWithWindows(enabled);
    m_busy = false;
}

void SettingsPageViewModel::RefreshLimits()
{
    const std::optional<AppSettingsSnapshot> baseline = m_lock.LimitFor(SettingsLockScopes::Settings(), m_stored);
    m_limit = baseline ? std::optional<AppSettingsLimit>(AppSettingsLimit::From(*baseline)) : std::nullopt;
    emit canToggleAutostartChanged();
    emit canToggleEmergencyChanged();
    emit canToggleSettingsLockChanged();
    emit emergencyUsesBoundsChanged();
    emit idleBoundsChanged();
    emit pauseLengthBoundsChanged();
}

void SettingsPageViewModel::RefreshPause()
{
    emit isPausedChanged();
    emit canPauseChanged();
    emit pauseButtonTextChanged();
    emit pauseStatusChanged();
    emit hasPauseStatusChanged();
    if (m_pauseCommand != nullptr) {
        m_pauseCommand->NotifyCanExecuteChanged();
    }
}

void SettingsPageViewModel::AutoSave(const QString& /*name*/)
{
    PersistAsync();
}

QFuture<void> SettingsPageViewModel::PersistAsync()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_busy = true;
    QPointer<SettingsPageViewModel> self(this);
    auto finish = [self, promise] {
        if (self) {
            self->m_busy = false;
        }
        promise->finish();
    };
    auto failed
        = [this](const std::exception& error) { SetStatus(SaveFailed(QStringLiteral("save settings failed"), error)); };
    try {
        const AppSettingsSnapshot edited = EditedSnapshot();
        if (m_limit && !m_limit->Allows(edited)) {
            ShowStored();
            SetStatus(QString::fromUtf8(kRejection));
            finish();
            return promise->future();
        }
        ConfirmLocking([self, edited, finish, failed](bool yes) {
            if (self) {
                try {
                    if (yes) {
                        self->Save(edited);
                    } else {
                        self->ShowStored();
                    }
                } catch (const std::exception& error) {
                    failed(error);
                }
            }
            finish();
        });
    } catch (const std::exception& error) {
        failed(error);
        finish();
    }
    return promise->future();
}

void SettingsPageViewModel::ConfirmLocking(std::function<void(bool)> answered)
{
    if (m_settingsLocked && !m_settings.SettingsLocked()) {
        m_windows.Confirm(QStringLiteral("Lock your settings?"),
            QStringLiteral("From now on, settings can only get stricter. Undo a change within 2 minutes, or unlock "
                           "later by typing a sentence."),
            QStringLiteral("Lock settings"), std::move(answered));
        return;
    }
    answered(true);
}

void SettingsPageViewModel::Save(const AppSettingsSnapshot& edited)
{
    const bool newlyLocking = m_settingsLocked && !m_settings.SettingsLocked();
    const bool autostartAsked = edited.StartWithWindows != m_stored.StartWithWindows;
    WriteChanged(edited);
    m_settings.ApplyRuntime();
    RecordSave();
    if (newlyLocking) {
        m_lock.Reset();
    }
    emit emergencyRemainingTextChanged();
    // The platform may leave autostart as it was without an error (a folder it cannot write): the
    // switch shows what holds (read back by RecordSave), and the page says the change failed.
    if (autostartAsked && m_stored.StartWithWindows != edited.StartWithWindows) {
        setStartWithWindows(m_stored.StartWithWindows);
        SetStatus(SaveFailed(QStringLiteral("save settings failed"),
            std::runtime_error(
                edited.StartWithWindows ? "autostart could not be turned on" : "autostart could not be turned off")));
        return;
    }
    SetStatus(QString());
    RaiseSaved();
}

void SettingsPageViewModel::WriteChanged(const AppSettingsSnapshot& edited)
{
    if (edited.IdleSec != m_stored.IdleSec) {
        m_settings.SetIdleThresholdSec(edited.IdleSec);
    }
    if (edited.EmergencyEnabled != m_stored.EmergencyEnabled) {
        m_settings.SetEmergencyBypassEnabled(edited.EmergencyEnabled);
    }
    if (edited.EmergencyUses != m_stored.EmergencyUses) {
        m_settings.SetEmergencyBypassMax(edited.EmergencyUses);
    }
    if (edited.PauseLengthMin != m_stored.PauseLengthMin) {
        m_settings.SetPauseLengthMinutes(edited.PauseLengthMin);
    }
    if (m_settingsLocked != m_settings.SettingsLocked()) {
        m_settings.SetSettingsLocked(m_settingsLocked);
    }
    if (edited.StartWithWindows != m_stored.StartWithWindows) {
        m_autostart.SetEnabled(edited.StartWithWindows);
    }
}

void SettingsPageViewModel::RecordSave()
{
    const AppSettingsSnapshot now = StoredSnapshot();
    if (now == m_stored) {
        return;
    }
    m_lock.Record(SettingsLockScopes::Settings(), m_stored, now);
    m_stored = now;
}

QFuture<void> SettingsPageViewModel::Pause()
{
    if (m_actions.DisabledUntil().has_value()) {
        m_actions.CancelQuickDisable();
        RefreshPause();
        return Done();
    }
    const int minutes = m_settings.PauseLengthMinutes();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QPointer<SettingsPageViewModel> self(this);
    m_windows.Confirm(QStringLiteral("Use today's pause?"),
        QStringLiteral("Every rule stops warning and blocking for ") + QString::number(minutes)
            + QStringLiteral(" minutes. You get one pause a day."),
        QStringLiteral("Pause"), [self, minutes, promise](bool yes) {
            try {
                if (self) {
                    if (yes) {
                        self->m_actions.QuickDisable(minutes);
                    }
                    self->RefreshPause();
                }
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    return promise->future();
}

QFuture<void> SettingsPageViewModel::LockSettings()
{
    if (m_settings.SettingsLocked()) {
        return Done();
    }
    m_busy = true;
    setSettingsLocked(true);
    m_busy = false;
    return PersistAsync();
}

} // namespace qv
