#include "InterventionCoordinator.h"

#include "alerts/IAlertLog.h"
#include "common/Log.h"
#include "guard/GuardEngine.h"
#include "interventions/AlertPresenter.h"
#include "interventions/RuleAlertText.h"
#include "reporting/Format.h"
#include "services/IUiDispatcher.h"
#include "services/Messenger.h"
#include "storage/FocusContent.h"

#include <QRandomGenerator>

namespace qv {

namespace {

QString RandomLine(const QStringList& lines)
{
    return lines.at(static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<quint32>(lines.size()))));
}

} // namespace

InterventionCoordinator::InterventionCoordinator(GuardEngine& engine, IUiDispatcher& dispatcher, FocusContent& focus,
    AlertPresenter& presenter, Messenger& messenger, IAlertLog& alertLog)
    : m_engine(engine)
    , m_dispatcher(dispatcher)
    , m_focus(focus)
    , m_presenter(presenter)
    , m_messenger(messenger)
    , m_alertLog(alertLog)
{
    m_wiring.Subscribe(m_engine.OverusedRaised, [this](const OveruseWarning& warning) {
        Post([warning](InterventionCoordinator& self) { self.ShowOveruse(warning); });
    });
    m_wiring.Subscribe(m_engine.RestrictBlockRaised, [this](const RestrictBlock& block) {
        Post([block](InterventionCoordinator& self) { self.ShowRestrict(block); });
    });
    m_wiring.Subscribe(m_engine.StatsChanged,
        [this] { Post([](InterventionCoordinator& self) { self.m_messenger.Send(StatsChangedMessage {}); }); });
}

InterventionCoordinator::~InterventionCoordinator()
{
    Dispose();
}

void InterventionCoordinator::Dispose()
{
    m_wiring.Dispose();
    m_self.reset(); // jobs still queued find the coordinator gone
}

void InterventionCoordinator::Post(std::function<void(InterventionCoordinator&)> job)
{
    m_dispatcher.Post([self = std::weak_ptr<InterventionCoordinator*>(m_self), job = std::move(job)] {
        if (const auto coordinator = self.lock()) {
            job(**coordinator);
        }
    });
}

QString InterventionCoordinator::ToastBody(FocusContent& focus)
{
    for (const TodoItem& todo : focus.GetTodos()) {
        if (!todo.Done && !todo.Text.trimmed().isEmpty()) {
            return QStringLiteral("Next up: ") + todo.Text;
        }
    }
    if (const QStringList goals = focus.GetReminders(); !goals.isEmpty()) {
        return RandomLine(goals);
    }
    if (const QStringList quotes = focus.GetQuotes(); !quotes.isEmpty()) {
        return RandomLine(quotes);
    }
    if (const QStringList& builtIn = FocusContent::DefaultQuotes(); !builtIn.isEmpty()) {
        return RandomLine(builtIn);
    }
    return {};
}

void InterventionCoordinator::ShowOveruse(const OveruseWarning& warning)
{
    const GuardGroup& group = *warning.Group;
    const GroupConfig& config = group.Config;
    const qint64 groupId = group.Id;
    GuardEngine& engine = m_engine;
    IAlertLog& alertLog = m_alertLog;
    const QString used = Format::Duration(warning.UsedSecToday) + QStringLiteral(" today");
    AlertRequest request { .SourceId = QStringLiteral("rule:%1:warn").arg(groupId),
        .ShakeAllowed = true,
        .NotShown = [&engine, groupId](int seconds) { engine.RetryWarnSoon(groupId, seconds); },
        .Shown = [&alertLog, name = group.Name, used] { alertLog.Record(AlertKind::Warning, name, used); } };
    if (config.WarnStyle == WarnStyle::Toast) {
        request.Rank = AlertRank::Notification;
        request.Reason = group.Name;
        request.Detail = used;
        request.Body = ToastBody(m_focus);
    } else {
        request.Rank = AlertRank::FullScreenWarning;
        request.Reason = QStringLiteral("Warning: ") + group.Name + QStringLiteral(" used for ")
            + Format::Duration(warning.UsedSecToday) + QStringLiteral(" today.");
        request.StaySec = config.WarnStaySec;
        request.SentenceRequired = config.WarnRequireSentence;
        request.Snooze = warning.Snooze;
        request.WindowId = warning.Target.WindowId;
        request.Answered = [&engine, groupId](PromptAnswer answer) { engine.ContinueAfterWarning(groupId, answer); };
        // Concatenated, not formatted: the group's name may hold "%1".
        Log::Info(QStringLiteral("overuse warning for group ") + QString::number(groupId) + QStringLiteral(" '")
            + group.Name + QStringLiteral("': ") + QString::number(warning.UsedSecToday)
            + QStringLiteral("s used today, stay ") + QString::number(config.WarnStaySec) + QLatin1Char('s'));
    }
    m_presenter.Raise(std::make_shared<const AlertRequest>(std::move(request)));
}

void InterventionCoordinator::ShowRestrict(const RestrictBlock& block)
{
    const GuardGroup& group = *block.Group;
    const qint64 groupId = group.Id;
    GuardEngine& engine = m_engine;
    IAlertLog& alertLog = m_alertLog;
    const QString used = Format::Duration(block.UsedSecToday) + QStringLiteral(" today");
    m_presenter.Raise(
        std::make_shared<const AlertRequest>(AlertRequest { .SourceId = QStringLiteral("rule:%1:block").arg(groupId),
            .Rank = AlertRank::Restrict,
            .Reason = group.Name + QStringLiteral(" blocked by Restrict use"),
            .Detail = RuleAlertText::DetailFor(block),
            .StaySec = 30,
            .Snooze = block.Snooze,
            .ShakeAllowed = true,
            .WindowId = block.Target.WindowId,
            .Answered = [&engine, groupId](PromptAnswer answer) { engine.ContinueAfterRestrict(groupId, answer); },
            .NotShown = [&engine, groupId](int seconds) { engine.RetryRestrictSoon(groupId, seconds); },
            .Shown = [&alertLog, name = group.Name, used] { alertLog.Record(AlertKind::Block, name, used); } }));
}

} // namespace qv
