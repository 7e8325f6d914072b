#include "ContinuousUsePageViewModel.h"

#include "services/IAppSettingsService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsLockScopes.h"
#include "services/SettingsReplacedMessage.h"
#include "storage/JsonSetting.h"
#include "locking/DailyTargetLimit.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <cmath>
#include <exception>
#include <limits>

namespace qv {

namespace {

// The whole part of an edited number of minutes, as the records store it.
int WholeMinutes(double minutes)
{
    const double whole = std::trunc(minutes);
    if (!(whole >= std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return whole > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(whole);
}

// A deep copy through the record's stored JSON.
DailyUsageTargetConfig DailyCopy(const DailyUsageTargetConfig& config)
{
    return DailyUsageTargetConfig::FromJson(JsonSetting::Write(config));
}

} // namespace

ContinuousUsePageViewModel::ContinuousUsePageViewModel(IAppSettingsService& settings,
    ScreenTimeTodayViewModel& screenTime, CurrentSessionViewModel& session, Messenger& messenger,
    ISettingsLockService& lock, UpcomingQuery& upcoming, QObject* parent)
    : AutoSaveViewModel(
        { QStringLiteral("nudgeEnabled"), QStringLiteral("nudgeMinutes"), QStringLiteral("fullScreenEnabled"),
            QStringLiteral("fullScreenMinutes") },
        parent)
    , m_settings(settings)
    , m_screenTime(screenTime)
    , m_session(session)
    , m_messenger(messenger)
    , m_lock(lock)
    , m_upcoming(upcoming)
    , m_limit(ContinuousUseLimit::None())
    , m_lockBanner(new LockBannerViewModel(lock, settings, messenger, this))
{
    Load();
    messenger.Register<SettingsLockChangedMessage>(
        this, [](ContinuousUsePageViewModel* page, const SettingsLockChangedMessage&) { page->RefreshLimits(); });
    messenger.Register<SettingsReplacedMessage>(
        this, [](ContinuousUsePageViewModel* page, const SettingsReplacedMessage&) { page->Reload(); });
    MarkLoaded();
}

ContinuousUsePageViewModel::~ContinuousUsePageViewModel() = default;

void ContinuousUsePageViewModel::SelectSection(const QString& section)
{
    SetProperty(m_section, section, { "section", "isSessionLimit", "isDailyLimit" });
}

void ContinuousUsePageViewModel::SetStatus(const QString& value)
{
    SetProperty(m_status, value, { "status" });
}

void ContinuousUsePageViewModel::setNudgeEnabled(bool value)
{
    SetProperty(m_nudgeEnabled, value, { "nudgeEnabled", "canToggleNudge" });
}

void ContinuousUsePageViewModel::setNudgeMinutes(double value)
{
    SetProperty(m_nudgeMinutes, value, { "nudgeMinutes" });
}

void ContinuousUsePageViewModel::setFullScreenEnabled(bool value)
{
    SetProperty(m_fullScreenEnabled, value, { "fullScreenEnabled", "canToggleFullScreen" });
}

void ContinuousUsePageViewModel::setFullScreenMinutes(double value)
{
    SetProperty(m_fullScreenMinutes, value, { "fullScreenMinutes" });
}

ICommand* ContinuousUsePageViewModel::editBlockScreenCommand()
{
    if (m_editBlockScreenCommand == nullptr) {
        m_editBlockScreenCommand = new RelayCommand(
            QStringLiteral("open block screen failed"),
            [this](const QVariant&) { m_messenger.Send(NavigateMessage { QStringLiteral("blockscreen") }); }, {},
            this);
    }
    return m_editBlockScreenCommand;
}

ICommand* ContinuousUsePageViewModel::selectSectionCommand()
{
    if (m_selectSectionCommand == nullptr) {
        m_selectSectionCommand = new RelayCommand(QStringLiteral("select section failed"),
            [this](const QVariant& section) { SelectSection(section.toString()); }, {}, this);
    }
    return m_selectSectionCommand;
}

void ContinuousUsePageViewModel::OnShown()
{
    m_screenTime.Refresh();
    m_session.Refresh();
}

void ContinuousUsePageViewModel::OnSecond()
{
    m_screenTime.Refresh();
    m_session.OnSecond();
}

void ContinuousUsePageViewModel::Load()
{
    m_working = m_settings.ContinuousUse();
    // A break is fitted to the away threshold: it stays and repeats at least as long.
    m_working.Fit(m_settings.IdleThresholdSec());
    setNudgeEnabled(m_working.Nudge.Enabled);
    setNudgeMinutes(m_working.Nudge.ThresholdMin);
    setFullScreenEnabled(m_working.FullScreen.Enabled);
    setFullScreenMinutes(m_working.FullScreen.ThresholdMin);
    m_savedSession = m_working;
    m_daily = m_settings.DailyUsageTarget();
    m_savedDaily = DailyCopy(m_daily);
    RefreshLimits();
}

void ContinuousUsePageViewModel::Reload()
{
    m_reloading = true;
    try {
        Load();
    } catch (...) {
        m_reloading = false;
        throw;
    }
    m_reloading = false;
    m_screenTime.Refresh();
}

void ContinuousUsePageViewModel::AutoSave(const QString& /*name*/)
{
    Persist();
}

void ContinuousUsePageViewModel::Persist()
{
    try {
        m_working.Nudge.Enabled = m_nudgeEnabled;
        m_working.Nudge.ThresholdMin = WholeMinutes(m_nudgeMinutes);
        m_working.FullScreen.Enabled = m_fullScreenEnabled;
        m_working.FullScreen.ThresholdMin = WholeMinutes(m_fullScreenMinutes);
        m_settings.SetContinuousUse(m_working);
        m_settings.SetDailyUsageTarget(m_daily);
        m_settings.ApplyRuntime();
        SetStatus(QString());
        RaiseSaved();
    } catch (const std::exception& error) {
        SetStatus(SaveFailed(QStringLiteral("save continuous-use failed"), error));
        return;
    }
    const ContinuousUseConfig session = m_working;
    if (JsonSetting::Write(session) != JsonSetting::Write(m_savedSession)) {
        m_lock.Record(SettingsLockScopes::ContinuousUse(), m_savedSession, session);
        m_savedSession = session;
    }
    const DailyUsageTargetConfig daily = DailyCopy(m_daily);
    if (JsonSetting::Write(daily) != JsonSetting::Write(m_savedDaily)) {
        m_lock.Record(SettingsLockScopes::DailyTarget(), m_savedDaily, daily);
        m_savedDaily = daily;
    }
}

void ContinuousUsePageViewModel::RefreshLimits()
{
    const std::optional<ContinuousUseConfig> session
        = m_lock.LimitFor(SettingsLockScopes::ContinuousUse(), m_savedSession);
    m_limit = session ? ContinuousUseLimit::From(*session) : ContinuousUseLimit::None();
    emit canToggleNudgeChanged();
    emit canToggleFullScreenChanged();
    emit nudgeBoundsChanged();
    emit fullScreenBoundsChanged();
    const std::optional<DailyUsageTargetConfig> daily = m_lock.LimitFor(SettingsLockScopes::DailyTarget(), m_savedDaily);
    const DailyTargetLimit dailyLimit = daily ? DailyTargetLimit::From(*daily) : DailyTargetLimit::None();
    static_cast<void>(dailyLimit);
}

NumberBounds ContinuousUsePageViewModel::ThresholdBounds(const SessionAlertLimit& lane)
{
    std::optional<double> cap;
    if (lane.MaxThresholdMin) {
        cap = *lane.MaxThresholdMin;
    }
    return NumberBounds::AtMost(5, 240, cap);
}

} // namespace qv
