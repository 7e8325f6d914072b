#include "ContinuousUsePageViewModel.h"

#include "common/Saturating.h"
#include "locking/DailyTargetLimit.h"
#include "services/IAppSettingsService.h"
#include "services/ISettingsLockService.h"
#include "services/Messenger.h"
#include "services/NavigateMessage.h"
#include "services/SettingsLockChangedMessage.h"
#include "services/SettingsLockScopes.h"
#include "services/SettingsReplacedMessage.h"
#include "storage/JsonSetting.h"
#include "upcoming/UpcomingQuery.h"
#include "viewmodels/LockBannerViewModel.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/rules/BypassOptionsViewModel.h"
#include "viewmodels/rules/SnoozeOptionsViewModel.h"
#include "viewmodels/usage/CurrentSessionViewModel.h"
#include "viewmodels/usage/ScreenTimeTodayViewModel.h"

#include <exception>

namespace qv {

namespace {

// A deep copy through the record's stored JSON.
DailyUsageTargetConfig DailyCopy(const DailyUsageTargetConfig& config)
{
    return DailyUsageTargetConfig::FromJson(JsonSetting::Write(config));
}

} // namespace

ContinuousUsePageViewModel::ContinuousUsePageViewModel(IAppSettingsService& settings,
    ScreenTimeTodayViewModel& screenTime, CurrentSessionViewModel& session, Messenger& messenger,
    ISettingsLockService& lock, UpcomingQuery& upcoming, QObject* parent)
    : AutoSaveViewModel({ QStringLiteral("nudgeEnabled"), QStringLiteral("nudgeMinutes"),
                            QStringLiteral("fullScreenEnabled"), QStringLiteral("fullScreenMinutes") },
        parent)
    , m_settings(settings)
    , m_screenTime(screenTime)
    , m_session(session)
    , m_messenger(messenger)
    , m_lock(lock)
    , m_upcoming(upcoming)
    , m_limit(ContinuousUseLimit::None())
    , m_lockBanner(new LockBannerViewModel(lock, settings, messenger, this))
    , m_sessionUpcoming(new UpcomingRowViewModel(this))
    , m_dailyUpcoming(new UpcomingRowViewModel(this))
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
    return MakeOnce(
        m_editBlockScreenCommand, QStringLiteral("open block screen failed"),
        [this](const QVariant&) { m_messenger.Send(NavigateMessage { QStringLiteral("blockscreen") }); }, {}, this);
}

ICommand* ContinuousUsePageViewModel::selectSectionCommand()
{
    return MakeOnce(
        m_selectSectionCommand, QStringLiteral("select section failed"),
        [this](const QVariant& section) { SelectSection(section.toString()); }, {}, this);
}

void ContinuousUsePageViewModel::OnShown()
{
    m_screenTime.Refresh();
    m_session.Refresh();
    RefreshUpcoming();
}

void ContinuousUsePageViewModel::OnSecond()
{
    m_screenTime.Refresh();
    m_session.OnSecond();
    RefreshUpcoming();
}

void ContinuousUsePageViewModel::RefreshUpcoming()
{
    // A pill with nothing coming keeps its last content and is only hidden.
    const std::optional<UpcomingEvent> session = m_upcoming.SessionLimit();
    if (session) {
        m_sessionUpcoming->Show(*session);
    }
    m_hasSessionUpcoming = session.has_value();
    const std::optional<UpcomingEvent> daily = m_upcoming.DailyLimit();
    if (daily) {
        m_dailyUpcoming->Show(*daily);
    }
    m_hasDailyUpcoming = daily.has_value();
    emit hasSessionUpcomingChanged();
    emit hasDailyUpcomingChanged();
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
    // The sections of the previous load go once the views have let go of them.
    if (m_warn != nullptr) {
        m_warn->deleteLater();
    }
    m_warn = new WarnSectionViewModel(
        m_working.FullScreen.Warning, QString(), m_settings, m_messenger, [this] { Persist(); },
        [this] { return std::optional<int>(Saturating::WholePart(m_fullScreenMinutes)); }, this);
    m_warn->SetHasEnabledSwitch(false);
    m_warn->SetHasStyleChoice(false);
    m_warn->SetHasFirstWarnTime(false);
    // A break stays at least as long as the away threshold, and repeats as late as its bounds allow.
    m_warn->SetStayAtLeastAway(true);
    m_warn->SetPinRepeatToMax(true);
    m_warn->CapSnooze();
    m_warn->bypass()->snooze()->setPerSession(true);
    m_savedSession = m_working;
    if (m_dailyTarget != nullptr) {
        m_dailyTarget->deleteLater();
    }
    m_dailyTarget = new DailyUsageTargetSectionViewModel(
        m_settings.DailyUsageTarget(), m_settings, m_messenger, [this] { Persist(); }, this);
    // Taken after the section was made, so that it holds the section's adjustment of a target that is off.
    m_savedDaily = DailyCopy(m_dailyTarget->Config());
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
    emit warnChanged();
    emit dailyTargetChanged();
    m_screenTime.Refresh();
}

void ContinuousUsePageViewModel::AutoSave(const QString& /*name*/)
{
    m_warn->RefitRepeat();
    Persist();
}

void ContinuousUsePageViewModel::Persist()
{
    // The sections' own fitting while a load makes them saves nothing.
    if (!IsLoaded() || m_reloading) {
        return;
    }
    try {
        m_working.Nudge.Enabled = m_nudgeEnabled;
        m_working.Nudge.ThresholdMin = Saturating::WholePart(m_nudgeMinutes);
        m_working.FullScreen.Enabled = m_fullScreenEnabled;
        m_working.FullScreen.ThresholdMin = Saturating::WholePart(m_fullScreenMinutes);
        m_settings.SetContinuousUse(m_working);
        m_settings.SetDailyUsageTarget(m_dailyTarget->Config());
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
    const DailyUsageTargetConfig daily = DailyCopy(m_dailyTarget->Config());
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
    m_warn->ApplyLimit(m_limit.Warning);
    emit canToggleNudgeChanged();
    emit canToggleFullScreenChanged();
    emit nudgeBoundsChanged();
    emit fullScreenBoundsChanged();
    const std::optional<DailyUsageTargetConfig> daily
        = m_lock.LimitFor(SettingsLockScopes::DailyTarget(), m_savedDaily);
    m_dailyTarget->ApplyLimit(daily ? DailyTargetLimit::From(*daily) : DailyTargetLimit::None());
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
