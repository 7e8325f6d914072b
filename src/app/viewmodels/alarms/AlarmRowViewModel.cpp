#include "AlarmRowViewModel.h"

#include "AlarmDayViewModel.h"
#include "alarms/AlarmCountdown.h"
#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "guard/WarnStyle.h"
#include "reporting/Format.h"
#include "viewmodels/ArmedActionViewModel.h"
#include "viewmodels/ClockTimeViewModel.h"
#include "viewmodels/RelayCommand.h"
#include "viewmodels/ViewModelList.h"
#include "viewmodels/usage/DashboardViewModel.h"

#include <QFuture>
#include <QLocale>
#include <chrono>
#include <utility>

namespace qv {

namespace {

QString ClockText(QTime time)
{
    return Format::TimeOfDay(std::chrono::seconds(time.msecsSinceStartOfDay() / 1000));
}

constexpr DayOfWeek kMondayFirst[] = { DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
    DayOfWeek::Friday, DayOfWeek::Saturday, DayOfWeek::Sunday };

} // namespace

AlarmRowViewModel::AlarmRowViewModel(AlarmConfig alarm, const IClock& clock, IAppSettingsService& settings,
    Messenger& messenger, Changed changed, Remove onRemove, QObject* parent)
    : ViewModelBase(parent)
    , m_alarm(std::move(alarm))
    , m_clock(clock)
    , m_changed(std::move(changed))
    , m_limit(AlarmLimit::None())
    , m_lastDefaultMessage(m_alarm.DescribeAction())
    , m_enabled(m_alarm.Enabled)
    , m_message(m_alarm.Message)
    , m_repeat(m_alarm.Repeat)
    , m_isRestrict(m_alarm.IsRestrict())
    , m_timeEditor(new ClockTimeViewModel(
          m_alarm.Time, [this](QTime time) { return TryMoveTime(time); }, this))
    , m_endEditor(new ClockTimeViewModel(
          m_alarm.BlockEnd(), [this](QTime time) { return OnEndTimeChanged(time); }, this))
    , m_days(new ViewModelList(this))
    , m_remove(new ArmedActionViewModel(
          QStringLiteral("Delete alarm"), QStringLiteral("Click again to delete"),
          [this, onRemove = std::move(onRemove)] {
              if (onRemove) {
                  onRemove(*this);
              }
              return QtFuture::makeReadyFuture();
          },
          this))
{
    for (const DayOfWeek day : kMondayFirst) {
        m_days->Append(new AlarmDayViewModel(day, m_alarm.Days.contains(day), [this] { OnDaysChanged(); }));
    }
    m_warn = new WarnSectionViewModel(
        m_alarm.WarnRestrict, QStringLiteral("Before 5 AM counts as the night before."), settings, messenger,
        [this] { OnActionChanged(); }, [] { return std::optional<int>(); }, this);
    m_warn->SetTitle(QStringLiteral("Warning"));
    m_warn->SetHasEnabledSwitch(false);
    m_warn->SetHasFirstWarnTime(false);
    m_warn->SetWarnAt(m_timeEditor);
    // The alarm keeps its own remind-again switch.
    m_warn->SetRepeatOnKeptByOwner(true);
    m_warn->setRepeatOn(m_alarm.RemindAgain);
    connect(m_warn, &WarnSectionViewModel::repeatOnChanged, this, [this] {
        m_alarm.RemindAgain = m_warn->repeatOn();
        OnActionChanged();
    });
    m_restrict = new RestrictSectionViewModel(
        m_alarm.WarnRestrict,
        QStringLiteral("A full-screen block from the alarm time until the end time. A notice comes ")
            + QString::number(2) + QStringLiteral(" min before."),
        QString(), [this] { OnActionChanged(); }, false, 0, this);
    m_restrict->SetHasBlockTime(false);
    m_restrict->SetHasEnabledSwitch(false);
    m_restrict->SetBlockAt(m_timeEditor);
    m_restrict->SetBlockUntil(m_endEditor);
    RefreshCountdown();
    m_made = true;
}

AlarmRowViewModel::~AlarmRowViewModel() = default;

AlarmDayViewModel* AlarmRowViewModel::Day(int mondayFirstIndex) const
{
    return static_cast<AlarmDayViewModel*>(m_days->at(mondayFirstIndex));
}

QString AlarmRowViewModel::timeText() const
{
    return ClockText(m_alarm.Time);
}

QString AlarmRowViewModel::title() const
{
    return m_alarm.RingMessage().trimmed();
}

QString AlarmRowViewModel::summary() const
{
    return SummaryText();
}

QString AlarmRowViewModel::SummaryText() const
{
    if (!m_alarm.Enabled) {
        return QStringLiteral("Off");
    }
    return DayText() + QStringLiteral("  \u00B7  ") + ActionText();
}

QString AlarmRowViewModel::DayText() const
{
    if (m_alarm.Repeat) {
        return DashboardViewModel::DaysText(m_alarm);
    }
    if (!m_alarm.OnceOn) {
        return QStringLiteral("Once");
    }
    const QDate today = TimeProviderExtensions::Today(m_clock);
    const QDate on = *m_alarm.OnceOn;
    if (on == today) {
        return QStringLiteral("Once, today");
    }
    if (on == today.addDays(1)) {
        return QStringLiteral("Once, tomorrow");
    }
    if (on < today) {
        return QStringLiteral("Once, done");
    }
    return QStringLiteral("Once, ") + QLocale::c().toString(on, QStringLiteral("ddd d MMM"));
}

QString AlarmRowViewModel::ActionText() const
{
    if (m_alarm.IsRestrict()) {
        return QStringLiteral("Block until ") + ClockText(m_alarm.BlockEnd());
    }
    return m_alarm.WarnRestrict.WarnStyle == WarnStyle::FullScreen ? QStringLiteral("Full-screen warning")
                                                                   : QStringLiteral("Nudge");
}

void AlarmRowViewModel::setEnabled(bool value)
{
    if (m_enabled == value) {
        return;
    }
    m_enabled = value;
    m_alarm.Enabled = value;
    ReArm();
    m_changed();
    emit enabledChanged();
    emit summaryChanged();
    emit canToggleEnabledChanged();
}

void AlarmRowViewModel::setMessage(const QString& value)
{
    if (m_message == value) {
        return;
    }
    m_message = value;
    m_alarm.Message = value.trimmed();
    m_changed();
    emit messageChanged();
    emit titleChanged();
}

void AlarmRowViewModel::setRepeat(bool value)
{
    if (m_repeat == value) {
        return;
    }
    m_repeat = value;
    m_alarm.Repeat = value;
    ReArm();
    m_changed();
    if (value) {
        // The days the locked baseline rings on come back with repeating.
        for (QObject* object : m_days->rows()) {
            auto* day = static_cast<AlarmDayViewModel*>(object);
            if (day->isKept()) {
                day->setIsChecked(true);
            }
        }
    }
    emit repeatChanged();
    emit summaryChanged();
    emit canToggleRepeatChanged();
}

void AlarmRowViewModel::setIsWarning(bool value)
{
    if (value) {
        setIsRestrict(false);
    }
}

void AlarmRowViewModel::setIsRestrict(bool value)
{
    if (m_isRestrict == value) {
        return;
    }
    m_isRestrict = value;
    m_alarm.SetIsRestrict(value);
    // Each section reports its switch through OnActionChanged, which saves.
    m_warn->setEnabled(!value);
    m_restrict->setEnabled(value);
    emit isRestrictChanged();
    emit isWarningChanged();
    emit canPickWarningChanged();
}

void AlarmRowViewModel::setIsExpanded(bool value)
{
    SetProperty(m_isExpanded, value, { "isExpanded" });
}

ICommand* AlarmRowViewModel::toggleExpandedCommand()
{
    return MakeOnce(
        m_toggleExpandedCommand, QStringLiteral("toggle alarm failed"),
        [this](const QVariant&) { setIsExpanded(!m_isExpanded); }, {}, this);
}

void AlarmRowViewModel::SetCountdownText(const QString& text)
{
    if (m_countdownText == text) {
        return;
    }
    const bool had = hasCountdown();
    m_countdownText = text;
    emit countdownTextChanged();
    if (had != hasCountdown()) {
        emit hasCountdownChanged();
    }
}

void AlarmRowViewModel::RefreshCountdown()
{
    const std::optional<AlarmCountdown> countdown
        = AlarmCountdown::For(m_alarm, m_clock.GetUtcNow(), m_clock.LocalTimeZone());
    if (!countdown) {
        SetCountdownText(QString());
        return;
    }
    SetProperty(m_barMax, static_cast<double>(countdown->SpanSec), { "barMax" });
    SetProperty(m_barValue, static_cast<double>(countdown->ElapsedSec), { "barValue" });
    SetProperty(m_barOver, countdown->IsDone(), { "barOver" });
    if (countdown->SecToWarn && *countdown->SecToWarn > 0) {
        SetCountdownText(QStringLiteral("Warns in ") + Format::Duration(*countdown->SecToWarn));
    } else if (countdown->SecToBlock && *countdown->SecToBlock > 0) {
        SetCountdownText(QStringLiteral("Blocks in ") + Format::Duration(*countdown->SecToBlock));
    } else if (countdown->SecToBlockEnd) {
        SetCountdownText(
            *countdown->SecToBlockEnd <= 0 ? QStringLiteral("Block ended") : QStringLiteral("Blocked now"));
    } else {
        SetCountdownText(QStringLiteral("Rang today"));
    }
}

void AlarmRowViewModel::OnActionChanged()
{
    if (!m_made) {
        return;
    }
    FollowDefaultMessage();
    emit summaryChanged();
    m_changed();
}

void AlarmRowViewModel::FollowDefaultMessage()
{
    const QString description = m_alarm.DescribeAction();
    if (m_alarm.Message == m_lastDefaultMessage) {
        setMessage(description);
    }
    m_lastDefaultMessage = description;
    emit titleChanged();
}

bool AlarmRowViewModel::TryMoveTime(QTime time)
{
    if (m_alarm.IsRestrict() && !m_alarm.EndTime) {
        // The end stays where it was shown instead of moving with the start.
        m_alarm.EndTime = m_alarm.BlockEnd();
    }
    if (!m_alarm.CanStartAt(time)) {
        return false;
    }
    m_alarm.Time = time;
    m_endEditor->SetTime(m_alarm.BlockEnd());
    m_endEditor->Refresh();
    ReArm();
    FollowDefaultMessage();
    emit timeTextChanged();
    emit summaryChanged();
    m_changed();
    return true;
}

bool AlarmRowViewModel::OnEndTimeChanged(QTime time)
{
    if (!m_alarm.CanEndAt(time)) {
        return false;
    }
    m_alarm.EndTime = time;
    OnActionChanged();
    return true;
}

void AlarmRowViewModel::OnDaysChanged()
{
    QList<DayOfWeek> days;
    for (QObject* object : m_days->rows()) {
        const auto* day = static_cast<AlarmDayViewModel*>(object);
        if (day->isChecked()) {
            days.append(day->Day());
        }
    }
    m_alarm.Days = days;
    emit summaryChanged();
    m_changed();
}

void AlarmRowViewModel::ReArm()
{
    if (m_alarm.Repeat) {
        return;
    }
    m_alarm.ArmOnce(
        TimeProviderExtensions::Today(m_clock), m_clock.GetUtcNow().toSecsSinceEpoch(), m_clock.LocalTimeZone());
    // A locked once-alarm cannot be pushed to a later day.
    if (m_limit.OnceOn && m_alarm.OnceOn && *m_alarm.OnceOn > *m_limit.OnceOn) {
        m_alarm.OnceOn = m_limit.OnceOn;
    }
}

void AlarmRowViewModel::ApplyLimit(const AlarmLimit& limit)
{
    m_limit = limit;
    m_warn->ApplyLimit(limit.WarnRestrict);
    m_restrict->ApplyLimit(limit.WarnRestrict);
    m_timeEditor->setIsHeldBack(!limit.CanMoveFreely);
    m_endEditor->setIsHeldBack(!limit.CanMoveFreely);
    for (QObject* object : m_days->rows()) {
        auto* day = static_cast<AlarmDayViewModel*>(object);
        day->SetIsKept(limit.KeptDays.contains(day->Day()));
    }
    emit canToggleEnabledChanged();
    emit canToggleRepeatChanged();
    emit canDeleteChanged();
    emit canPickWarningChanged();
}

} // namespace qv
