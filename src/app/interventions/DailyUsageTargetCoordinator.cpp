#include "DailyUsageTargetCoordinator.h"

#include "alerts/IAlertLog.h"
#include "clashes/MergedAlert.h"
#include "common/StoredMinutes.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "guard/GuardEngine.h"
#include "interventions/AlertPresenter.h"
#include "reporting/Format.h"
#include "services/IAppSettingsService.h"

namespace qv {

DailyUsageTargetCoordinator::DailyUsageTargetCoordinator(DailyUsageTargetMonitor& monitor, GuardEngine& engine,
    SampleHandlerList& sampleHandlers, IAppSettingsService& settings, AlertPresenter& presenter, IAlertLog& alertLog)
    : m_monitor(monitor)
    , m_engine(engine)
    , m_settings(settings)
    , m_presenter(presenter)
    , m_alertLog(alertLog)
{
    m_wiring.AddSampleHandler(sampleHandlers, [this](const ActivitySample& sample) { m_monitor.OnSample(sample); });
    m_wiring.Subscribe(m_monitor.WarnDue, [this](const DailyTargetWarn& warn) { ShowWarn(warn); });
    m_wiring.Subscribe(m_monitor.BlockDue, [this](const DailyTargetBlock& block) { ShowBlock(block); });
    m_wiring.Subscribe(m_monitor.ScreenAway, [this] { m_presenter.Withdraw(); });
    m_wiring.Subscribe(m_monitor.SteppedAway, [this] { m_presenter.StepAway(); });
}

void DailyUsageTargetCoordinator::ShowWarn(const DailyTargetWarn& warn)
{
    DailyUsageTargetMonitor& monitor = m_monitor;
    if (m_engine.DisabledUntil().has_value()) {
        monitor.RetryWarnSoon(0);
        return;
    }
    const GroupConfig config = m_settings.DailyUsageTarget().WarnRestrict;
    const QString limit = Format::Duration(StoredMinutes::WarnAfter.Seconds(config.WarnAfterMin()));
    const QString sentence = QStringLiteral("You've used ") + Format::Duration(warn.UsedSecToday)
        + QStringLiteral(" today, past your ") + limit + QStringLiteral(" daily limit.");
    IAlertLog& alertLog = m_alertLog;
    AlertRequest request { .SourceId = QStringLiteral("daily:warn"),
        .ShakeAllowed = true,
        .NotShown = [&monitor](int seconds) { monitor.RetryWarnSoon(seconds); },
        .Shown
        = [&alertLog, sentence] { alertLog.Record(AlertKind::Warning, QStringLiteral("Daily limit"), sentence); } };
    if (config.WarnStyle == WarnStyle::Toast) {
        request.Rank = AlertRank::Notification;
        request.Reason = QStringLiteral("Daily limit reached");
        request.Detail = sentence;
    } else {
        request.Rank = AlertRank::FullScreenWarning;
        request.Reason = QStringLiteral("Over your ") + limit + QStringLiteral(" daily limit");
        request.Detail = Format::Duration(warn.UsedSecToday) + QStringLiteral(" today");
        request.StaySec = config.WarnStaySec;
        request.SentenceRequired = config.WarnRequireSentence;
        request.Snooze = warn.Snooze;
        request.WindowId = warn.WindowId;
        request.Answered = [&monitor](PromptAnswer answer) { monitor.AnswerWarn(answer); };
    }
    m_presenter.Raise(std::make_shared<const AlertRequest>(std::move(request)));
}

void DailyUsageTargetCoordinator::ShowBlock(const DailyTargetBlock& block)
{
    DailyUsageTargetMonitor& monitor = m_monitor;
    if (m_engine.DisabledUntil().has_value()) {
        monitor.RetryBlockSoon(0);
        return;
    }
    const GroupConfig config = m_settings.DailyUsageTarget().WarnRestrict;
    const QString detail = QStringLiteral("hard cap ")
        + Format::Duration(StoredMinutes::RestrictAfter.Seconds(config.RestrictAfterMinutes)) + MergedAlert::kSeparator
        + Format::Duration(block.UsedSecToday) + QStringLiteral(" today");
    IAlertLog& alertLog = m_alertLog;
    m_presenter.Raise(std::make_shared<const AlertRequest>(AlertRequest { .SourceId = QStringLiteral("daily:block"),
        .Rank = AlertRank::Restrict,
        .Reason = QStringLiteral("Daily limit reached"),
        .Detail = detail,
        .StaySec = 30,
        .Snooze = block.Snooze,
        .ShakeAllowed = false,
        .WindowId = block.WindowId,
        .Answered = [&monitor](PromptAnswer answer) { monitor.AnswerBlock(answer); },
        .NotShown = [&monitor](int seconds) { monitor.RetryBlockSoon(seconds); },
        .Shown = [&alertLog, detail] { alertLog.Record(AlertKind::Block, QStringLiteral("Daily limit"), detail); } }));
}

} // namespace qv
