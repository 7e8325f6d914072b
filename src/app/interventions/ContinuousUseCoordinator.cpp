#include "ContinuousUseCoordinator.h"

#include "alerts/IAlertLog.h"
#include "continuity/ContinuousUseMonitor.h"
#include "guard/GuardEngine.h"
#include "interventions/AlertPresenter.h"
#include "reporting/Format.h"

namespace qv {

ContinuousUseCoordinator::ContinuousUseCoordinator(SampleHandlerList& sampleHandlers, ContinuousUseMonitor& monitor,
    GuardEngine& engine, AlertPresenter& presenter, IAlertLog& alertLog)
    : m_monitor(monitor)
    , m_engine(engine)
    , m_presenter(presenter)
    , m_alertLog(alertLog)
{
    m_wiring.AddSampleHandler(sampleHandlers, [this](const ActivitySample& sample) { m_monitor.OnSample(sample); });
    m_wiring.Subscribe(m_monitor.WarnDue, [this](const ContinuousUseWarn& warn) { ShowWarn(warn); });
}

void ContinuousUseCoordinator::ShowWarn(const ContinuousUseWarn& warn)
{
    static const GroupConfig kNoSettings;
    const GroupConfig& warning = warn.Warning ? *warn.Warning : kNoSettings;
    // The full-screen style selects the break lane, anything else the nudge lane.
    const WarnStyle lane = warning.WarnStyle == WarnStyle::FullScreen ? WarnStyle::FullScreen : WarnStyle::Toast;
    ContinuousUseMonitor& monitor = m_monitor;
    if (m_engine.DisabledUntil().has_value()) {
        monitor.RetryWarnSoon(lane, 0);
        return;
    }
    IAlertLog& alertLog = m_alertLog;
    const QString past = Format::Duration(warn.UnbrokenSec) + QStringLiteral(" nonstop, past your ")
        + Format::Duration(warn.LimitSec) + QStringLiteral(" limit.");
    AlertRequest request { .ShakeAllowed = true,
        .NotShown = [&monitor, lane](int seconds) { monitor.RetryWarnSoon(lane, seconds); },
        .Shown = [&alertLog, past] { alertLog.Record(AlertKind::Warning, QStringLiteral("Session limit"), past); } };
    if (lane == WarnStyle::FullScreen) {
        request.SourceId = QStringLiteral("session:warn");
        request.Rank = AlertRank::FullScreenWarning;
        request.Reason
            = QStringLiteral("Over your ") + Format::Duration(warn.LimitSec) + QStringLiteral(" session limit");
        request.Detail = Format::Duration(warn.UnbrokenSec) + QStringLiteral(" nonstop");
        request.StaySec = warning.WarnStaySec;
        request.SentenceRequired = warning.WarnRequireSentence;
        request.Snooze = warn.Snooze;
        request.WindowId = warn.WindowId;
        request.Answered = [&monitor](PromptAnswer answer) { monitor.AnswerWarn(answer); };
    } else {
        request.SourceId = QStringLiteral("session:nudge");
        request.Rank = AlertRank::Notification;
        request.Reason = QStringLiteral("Session limit reached");
        request.Detail = past;
    }
    m_presenter.Raise(std::make_shared<const AlertRequest>(std::move(request)));
}

} // namespace qv
