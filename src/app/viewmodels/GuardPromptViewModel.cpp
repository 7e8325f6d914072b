#include "GuardPromptViewModel.h"

#include "ConfessionText.h"
#include "RelayCommand.h"
#include "SnoozeButton.h"
#include "common/Boundary.h"
#include "common/IClock.h"
#include "common/Log.h"
#include "guard/GuardSentences.h"
#include "services/IAppSettingsService.h"

#include <algorithm>
#include <cmath>

namespace qv {

GuardPromptViewModel::GuardPromptViewModel(const GuardPromptSetup& setup, FocusContent& content,
    IBlockScreenPictures& pictures, IAppSettingsService& settings, IEmergencyBypassService& bypass, const IClock& clock,
    std::shared_ptr<IUiDispatcher> dispatcher, QObject* parent)
    : BlockScreenViewModel(content, pictures, settings.BlockScreen(), bypass, setup.Reason, setup.ReasonDetail,
        setup.StaySec > 0, clock, std::move(dispatcher), parent)
    , m_groupId(setup.GroupId)
    , m_targetWindowId(setup.TargetWindowId)
    , m_staySec(std::max(0, setup.StaySec))
    , m_sentence(setup.SentenceRequired ? GuardSentences::Pick() : QString())
    , m_sentenceRequired(setup.SentenceRequired)
    , m_shakeAllowed(setup.ShakeAllowed)
    , m_snoozeVisible(setup.Snooze.Available())
    , m_snoozeContent(SnoozeButton::Label(setup.Snooze))
    , m_snoozeTag(SnoozeButton::Tag(setup.Snooze))
    , m_startedAtMs(clock.GetTimestampMs())
{
    Tick();
    // Only now: a prompt never answers while it is being made.
    m_closesItself = setup.ClosesItself;
}

void GuardPromptViewModel::setConfessionTyped(const QString& value)
{
    if (m_typed == value) {
        return;
    }
    m_typed = value;
    Tick();
    OnPropertyChanged("confessionTyped");
}

ICommand* GuardPromptViewModel::dismissCommand()
{
    return MakeOnce(
        m_dismissCommand, QStringLiteral("guard prompt dismiss failed"), [this](const QVariant&) { Dismiss(); }, {},
        this);
}

ICommand* GuardPromptViewModel::snoozeCommand()
{
    return MakeOnce(
        m_snoozeCommand, QStringLiteral("guard prompt snooze failed"), [this](const QVariant&) { Snooze(); }, {}, this);
}

bool GuardPromptViewModel::Matches() const
{
    return !m_sentenceRequired || ConfessionText::Matches(m_typed, m_sentence);
}

void GuardPromptViewModel::Tick()
{
    const double elapsed = static_cast<double>(Clock().GetTimestampMs() - m_startedAtMs) / 1000.0;
    const double left = std::max(0.0, static_cast<double>(m_staySec) - elapsed);
    SetCountdown(left, m_staySec);
    const bool waited = left <= 0;
    if (m_sentenceRequired) {
        SetProperty(m_confessionEnabled, waited || m_closesItself, { "confessionEnabled" });
    }
    const bool matches = Matches();
    SetProperty(m_dismissCountdown,
        waited ? QString()
               : QStringLiteral(" (") + QString::number(static_cast<qint64>(std::ceil(left))) + QLatin1Char(')'),
        { "dismissCountdown" });
    SetProperty(m_dismissEnabled, waited && matches, { "dismissEnabled" });
    SetProperty(m_sentenceSubmitEnabled, matches && m_sentenceRequired, { "sentenceSubmitEnabled" });
    SetProperty(m_snoozeEnabled, m_snoozeVisible, { "snoozeEnabled" });
    RefreshEmergencyHint();
    if (waited && m_closesItself) {
        Answer(PromptAnswer::Dismissed, QStringLiteral("wait finished"));
    }
}

void GuardPromptViewModel::Dismiss()
{
    if (m_dismissEnabled) {
        Answer(PromptAnswer::Dismissed, QStringLiteral("dismiss button"));
    } else if (m_closesItself && m_sentenceRequired && ConfessionText::Matches(m_typed, m_sentence)) {
        Answer(PromptAnswer::Dismissed, QStringLiteral("sentence typed"));
    }
}

void GuardPromptViewModel::Snooze()
{
    if (m_snoozeEnabled) {
        Answer(PromptAnswer::Snoozed, QStringLiteral("snooze button"));
    }
}

void GuardPromptViewModel::OnShakeOut()
{
    Answer(PromptAnswer::Deferred, QStringLiteral("mouse shake"));
}

void GuardPromptViewModel::RequestClose()
{
    RaiseCloseRequested();
}

void GuardPromptViewModel::RaiseCloseRequested()
{
    emit closeRequested();
    // The openers' handlers: their errors stop here, the window closes all the same.
    Boundary::run(QStringLiteral("guard prompt close request failed"), [this] { CloseRequested.raise(); });
}

void GuardPromptViewModel::Answer(PromptAnswer answer, const QString& detail)
{
    if (m_answered) {
        return;
    }
    m_answered = true;
    Log::Info(TypeName() + QStringLiteral(" for group ") + QString::number(m_groupId) + QStringLiteral(" answered ")
        + promptAnswerName(answer) + QStringLiteral(" (") + detail + QLatin1Char(')'));
    try {
        OnAnswered(answer);
    } catch (...) {
        Log::Error(QStringLiteral("guard prompt answer failed"), std::current_exception());
    }
    RaiseCloseRequested();
}

void GuardPromptViewModel::OnClosing()
{
    if (!m_answered) {
        Log::Info(TypeName() + QStringLiteral(" for group ") + QString::number(m_groupId)
            + QStringLiteral(" closed without an answer"));
    }
}

QMetaObject::Connection GuardPromptViewModel::SubscribeCloseRequested(QObject* context, std::function<void()> handler)
{
    return connect(this, &GuardPromptViewModel::closeRequested, context, std::move(handler));
}

QString GuardPromptViewModel::TypeName() const
{
    const QString full = QString::fromLatin1(metaObject()->className());
    const auto at = full.lastIndexOf(QStringLiteral("::"));
    return at < 0 ? full : full.mid(at + 2);
}

} // namespace qv
