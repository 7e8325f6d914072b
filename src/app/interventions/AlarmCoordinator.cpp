#include "AlarmCoordinator.h"

#include "alarms/AlarmMonitor.h"
#include "alerts/IAlertLog.h"
#include "clashes/MergedAlert.h"
#include "guard/GuardEngine.h"
#include "interventions/AlertPresenter.h"
#include "reporting/Format.h"
#include "services/IAppSettingsService.h"

namespace qv {

namespace {

QString ClockText(const QTime& time)
{
    return Format::TimeOfDay(std::chrono::milliseconds(time.msecsSinceStartOfDay()));
}

// "Alarm  ·  " and the ring time.
QString AlarmDetail(const AlarmPrompt& prompt)
{
    return QStringLiteral("Alarm") + MergedAlert::kSeparator + ClockText(prompt.Time);
}

} // namespace

AlarmCoordinator::AlarmCoordinator(AlarmMonitor& monitor, SampleHandlerList& sampleHandlers, GuardEngine& engine,
    IAppSettingsService& settings, AlertPresenter& presenter, IAlertLog& alertLog)
    : m_monitor(monitor)
    , m_engine(engine)
    , m_settings(settings)
    , m_presenter(presenter)
    , m_alertLog(alertLog)
{
    m_wiring.AddSampleHandler(sampleHandlers, [this](const ActivitySample& sample) { m_monitor.OnSample(sample); });
    m_wiring.Subscribe(m_monitor.WarnDue, [this](const AlarmPrompt& prompt) { ShowWarn(prompt); });
    m_wiring.Subscribe(m_monitor.BlockDue, [this](const AlarmPrompt& prompt) { ShowBlock(prompt); });
    m_wiring.Subscribe(m_monitor.BlockSoon, [this](const AlarmPrompt& prompt) { ShowBlockNotice(prompt); });
    m_wiring.Subscribe(m_monitor.ScreenAway, [this] { m_presenter.Withdraw(); });
    m_wiring.Subscribe(m_monitor.SteppedAway, [this] { m_presenter.StepAway(); });
}

bool AlarmCoordinator::Paused() const
{
    return m_engine.DisabledUntil().has_value();
}

std::optional<AlarmConfig> AlarmCoordinator::ConfigFor(const QString& alarmId)
{
    for (const AlarmConfig& alarm : m_settings.Alarms().Alarms) {
        if (alarm.Id == alarmId) {
            return alarm;
        }
    }
    return std::nullopt;
}

void AlarmCoordinator::ShowWarn(const AlarmPrompt& prompt)
{
    AlarmMonitor& monitor = m_monitor;
    const QString alarmId = prompt.AlarmId;
    const bool missed = prompt.Missed;
    if (Paused()) {
        monitor.RetryWarnSoon(alarmId, missed, 0);
        return;
    }
    const std::optional<AlarmConfig> alarm = ConfigFor(alarmId);
    if (!alarm) {
        return;
    }
    const GroupConfig& config = alarm->WarnRestrict;
    IAlertLog& alertLog = m_alertLog;
    AlertRequest request { .SourceId = QStringLiteral("alarm:") + alarmId + QStringLiteral(":warn"),
        .Reason = prompt.Message,
        .Detail = AlarmDetail(prompt),
        .ShakeAllowed = true,
        .NotShown = [&monitor, alarmId, missed](int seconds) { monitor.RetryWarnSoon(alarmId, missed, seconds); },
        .Shown
        = [&alertLog,
              message = prompt.Message] { alertLog.Record(AlertKind::Warning, QStringLiteral("Alarm"), message); } };
    // A missed ring is only told, never put in front of the user's work.
    if (prompt.Missed || config.WarnStyle == WarnStyle::Toast) {
        request.Rank = AlertRank::Notification;
    } else {
        request.Rank = AlertRank::FullScreenWarning;
        request.StaySec = config.WarnStaySec;
        request.SentenceRequired = config.WarnRequireSentence;
        request.Snooze = prompt.Snooze;
        request.WindowId = prompt.WindowId;
        request.Answered = [&monitor, alarmId](PromptAnswer answer) { monitor.AnswerWarn(alarmId, answer); };
    }
    m_presenter.Raise(std::make_shared<const AlertRequest>(std::move(request)));
}

void AlarmCoordinator::ShowBlock(const AlarmPrompt& prompt)
{
    AlarmMonitor& monitor = m_monitor;
    const QString alarmId = prompt.AlarmId;
    if (Paused()) {
        monitor.RetryBlockSoon(alarmId, 0);
        return;
    }
    const std::optional<AlarmConfig> alarm = ConfigFor(alarmId);
    if (!alarm) {
        return;
    }
    IAlertLog& alertLog = m_alertLog;
    m_presenter.Raise(std::make_shared<const AlertRequest>(
        AlertRequest { .SourceId = QStringLiteral("alarm:") + alarmId + QStringLiteral(":block"),
            .Rank = AlertRank::Restrict,
            .Reason = prompt.Message,
            .Detail = AlarmDetail(prompt) + MergedAlert::kSeparator + QStringLiteral("blocked until ")
                + ClockText(alarm->BlockEnd()),
            .StaySec = 30,
            .Snooze = prompt.Snooze,
            .ShakeAllowed = false,
            .WindowId = prompt.WindowId,
            .Answered = [&monitor, alarmId](PromptAnswer answer) { monitor.AnswerBlock(alarmId, answer); },
            .NotShown = [&monitor, alarmId](int seconds) { monitor.RetryBlockSoon(alarmId, seconds); },
            .Shown = [&alertLog,
                         message
                         = prompt.Message] { alertLog.Record(AlertKind::Block, QStringLiteral("Alarm"), message); } }));
}

void AlarmCoordinator::ShowBlockNotice(const AlarmPrompt& prompt)
{
    if (Paused()) {
        return;
    }
    m_presenter.Raise(std::make_shared<const AlertRequest>(
        AlertRequest { .SourceId = QStringLiteral("alarm:") + prompt.AlarmId + QStringLiteral(":notice"),
            .Rank = AlertRank::Notification,
            .Reason = prompt.Message,
            .Detail = AlarmDetail(prompt),
            .ShakeAllowed = true,
            .Body = QStringLiteral("Blocking in ") + QString::number(kNoticeMinutes) + QStringLiteral(" min.") }));
}

} // namespace qv
