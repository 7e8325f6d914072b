#pragma once

#include "continuity/ContinuousUseConfig.h"
#include "guard/DailyUsageTargetConfig.h"
#include "locking/ContinuousUseLimit.h"
#include "viewmodels/AutoSaveViewModel.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/NumberBounds.h"
#include "viewmodels/limits/DailyUsageTargetSectionViewModel.h"
#include "viewmodels/rules/UpcomingRowViewModel.h"
#include "viewmodels/rules/WarnSectionViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

class IAppSettingsService;
class ISettingsLockService;
class LockBannerViewModel;
class Messenger;
class RelayCommand;
class UpcomingQuery;

// The "Time limits" page: the session limit (a nudge and a full-screen break after so many minutes of
// unbroken use) and the daily limit (a screen-time target for the day), one shown at a time, beside
// the live figures they are measured against. Every change stores both records at once and tells the
// settings lock of the one that changed. Made once and kept for the run. UI thread only.
class ContinuousUsePageViewModel : public AutoSaveViewModel, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    Q_PROPERTY(bool isSessionLimit READ isSessionLimit NOTIFY isSessionLimitChanged)
    Q_PROPERTY(bool isDailyLimit READ isDailyLimit NOTIFY isDailyLimitChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(qv::LockBannerViewModel* lockBanner READ lockBanner CONSTANT)
    Q_PROPERTY(qv::CurrentSessionViewModel* session READ session CONSTANT)
    Q_PROPERTY(qv::ScreenTimeTodayViewModel* screenTime READ screenTime CONSTANT)
    Q_PROPERTY(qv::UpcomingRowViewModel* sessionUpcoming READ sessionUpcoming CONSTANT)
    Q_PROPERTY(bool hasSessionUpcoming READ hasSessionUpcoming NOTIFY hasSessionUpcomingChanged)
    Q_PROPERTY(qv::UpcomingRowViewModel* dailyUpcoming READ dailyUpcoming CONSTANT)
    Q_PROPERTY(bool hasDailyUpcoming READ hasDailyUpcoming NOTIFY hasDailyUpcomingChanged)
    Q_PROPERTY(qv::WarnSectionViewModel* warn READ warn NOTIFY warnChanged)
    Q_PROPERTY(qv::DailyUsageTargetSectionViewModel* dailyTarget READ dailyTarget NOTIFY dailyTargetChanged)
    Q_PROPERTY(bool nudgeEnabled READ nudgeEnabled WRITE setNudgeEnabled NOTIFY nudgeEnabledChanged)
    Q_PROPERTY(bool canToggleNudge READ canToggleNudge NOTIFY canToggleNudgeChanged)
    Q_PROPERTY(qv::NumberBounds nudgeBounds READ nudgeBounds NOTIFY nudgeBoundsChanged)
    Q_PROPERTY(double nudgeMinutes READ nudgeMinutes WRITE setNudgeMinutes NOTIFY nudgeMinutesChanged)
    Q_PROPERTY(bool fullScreenEnabled READ fullScreenEnabled WRITE setFullScreenEnabled NOTIFY fullScreenEnabledChanged)
    Q_PROPERTY(bool canToggleFullScreen READ canToggleFullScreen NOTIFY canToggleFullScreenChanged)
    Q_PROPERTY(qv::NumberBounds fullScreenBounds READ fullScreenBounds NOTIFY fullScreenBoundsChanged)
    Q_PROPERTY(
        double fullScreenMinutes READ fullScreenMinutes WRITE setFullScreenMinutes NOTIFY fullScreenMinutesChanged)
    Q_PROPERTY(qv::ICommand* editBlockScreenCommand READ editBlockScreenCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* selectSectionCommand READ selectSectionCommand CONSTANT)

public:
    // Everything given must outlive the page.
    ContinuousUsePageViewModel(IAppSettingsService& settings, ScreenTimeTodayViewModel& screenTime,
        CurrentSessionViewModel& session, Messenger& messenger, ISettingsLockService& lock, UpcomingQuery& upcoming,
        QObject* parent = nullptr);
    ~ContinuousUsePageViewModel() override;

    // "session" or "daily" (any other text shows neither).
    QString section() const { return m_section; }
    void SelectSection(const QString& section);
    bool isSessionLimit() const { return m_section == QLatin1String("session"); }
    bool isDailyLimit() const { return m_section == QLatin1String("daily"); }
    QString status() const { return m_status; }
    LockBannerViewModel* lockBanner() const { return m_lockBanner; }
    CurrentSessionViewModel* session() const { return &m_session; }
    ScreenTimeTodayViewModel* screenTime() const { return &m_screenTime; }
    UpcomingRowViewModel* sessionUpcoming() const { return m_sessionUpcoming; }
    bool hasSessionUpcoming() const { return m_hasSessionUpcoming; }
    UpcomingRowViewModel* dailyUpcoming() const { return m_dailyUpcoming; }
    bool hasDailyUpcoming() const { return m_hasDailyUpcoming; }
    // The break's full-screen warning; a new object after every load.
    WarnSectionViewModel* warn() const { return m_warn; }
    // The daily limit; a new object after every load.
    DailyUsageTargetSectionViewModel* dailyTarget() const { return m_dailyTarget; }

    bool nudgeEnabled() const { return m_nudgeEnabled; }
    void setNudgeEnabled(bool value);
    bool canToggleNudge() const { return !m_nudgeEnabled || m_limit.Nudge.CanDisable; }
    NumberBounds nudgeBounds() const { return ThresholdBounds(m_limit.Nudge); }
    double nudgeMinutes() const { return m_nudgeMinutes; }
    void setNudgeMinutes(double value);
    bool fullScreenEnabled() const { return m_fullScreenEnabled; }
    void setFullScreenEnabled(bool value);
    bool canToggleFullScreen() const { return !m_fullScreenEnabled || m_limit.FullScreen.CanDisable; }
    NumberBounds fullScreenBounds() const { return ThresholdBounds(m_limit.FullScreen); }
    double fullScreenMinutes() const { return m_fullScreenMinutes; }
    void setFullScreenMinutes(double value);

    ICommand* editBlockScreenCommand();
    ICommand* selectSectionCommand();

    // The record under edit, as the next save stores it (the lanes as of the last save).
    const ContinuousUseConfig& Working() const { return m_working; }
    DailyUsageTargetConfig& Daily() { return m_dailyTarget->Config(); }

    void OnShown() override;
    void OnSecond() override;

    // Stores both records, pushes them into the running engines and tells the lock what changed.
    void Persist();
    // Applies what the settings lock still allows.
    void RefreshLimits();
    // Reads the stored records again, saving nothing.
    void Reload();
    // Shows the next session-limit and daily-limit moments, or hides a pill with none.
    void RefreshUpcoming();

signals:
    void sectionChanged();
    void isSessionLimitChanged();
    void isDailyLimitChanged();
    void statusChanged();
    void nudgeEnabledChanged();
    void canToggleNudgeChanged();
    void nudgeBoundsChanged();
    void nudgeMinutesChanged();
    void fullScreenEnabledChanged();
    void canToggleFullScreenChanged();
    void fullScreenBoundsChanged();
    void fullScreenMinutesChanged();
    void hasSessionUpcomingChanged();
    void hasDailyUpcomingChanged();
    void warnChanged();
    void dailyTargetChanged();

protected:
    bool IsAutoSavePaused() const override { return m_reloading; }
    void AutoSave(const QString& name) override;

private:
    void Load();
    void SetStatus(const QString& value);
    static NumberBounds ThresholdBounds(const SessionAlertLimit& lane);

    IAppSettingsService& m_settings;
    ScreenTimeTodayViewModel& m_screenTime;
    CurrentSessionViewModel& m_session;
    Messenger& m_messenger;
    ISettingsLockService& m_lock;
    UpcomingQuery& m_upcoming;
    ContinuousUseConfig m_working;
    ContinuousUseConfig m_savedSession;
    DailyUsageTargetConfig m_savedDaily;
    ContinuousUseLimit m_limit;
    bool m_reloading = false;
    QString m_section = QStringLiteral("session");
    QString m_status;
    bool m_nudgeEnabled = false;
    double m_nudgeMinutes = 0;
    bool m_fullScreenEnabled = false;
    double m_fullScreenMinutes = 0;
    LockBannerViewModel* m_lockBanner;
    UpcomingRowViewModel* m_sessionUpcoming;
    UpcomingRowViewModel* m_dailyUpcoming;
    bool m_hasSessionUpcoming = false;
    bool m_hasDailyUpcoming = false;
    WarnSectionViewModel* m_warn = nullptr;
    DailyUsageTargetSectionViewModel* m_dailyTarget = nullptr;
    RelayCommand* m_editBlockScreenCommand = nullptr;
    RelayCommand* m_selectSectionCommand = nullptr;
};

} // namespace qv
