#include "ClockTimeViewModel.h"

#include "RelayCommand.h"
#include "common/Boundary.h"

#include <QLocale>
#include <optional>
#include <utility>

namespace qv {

namespace {

const QString kFailure = QStringLiteral("clock time edit failed");
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

bool IsBlank(QChar c)
{
    // The white space a whole-number parse skips around the digits: tab to carriage return, blank.
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// A whole number in the current locale (its digits and signs; plain ASCII digits always do),
// blanks around it and a leading sign allowed; no decimal point, no group separators.
std::optional<int> ParseWhole(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text.at(start))) {
        ++start;
    }
    while (end > start && IsBlank(text.at(end - 1))) {
        --end;
    }
    const QString core = text.mid(start, end - start);
    if (core.isEmpty() || IsBlank(core.front())) {
        return std::nullopt;
    }
    for (QLocale locale : { QLocale(), QLocale::c() }) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const int value = locale.toInt(core, &ok);
        if (ok) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> Direction(const QVariant& parameter)
{
    bool ok = false;
    const int value = parameter.toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

} // namespace

ClockTimeViewModel::ClockTimeViewModel(QTime initial, Accept accept, QObject* parent)
    : ViewModelBase(parent)
    , m_time(initial)
    , m_accept(std::move(accept))
{
}

void ClockTimeViewModel::setIsHeldBack(bool value)
{
    SetProperty(m_isHeldBack, value, { "isHeldBack" });
}

QString ClockTimeViewModel::hourText() const
{
    return QString::number(m_time.hour());
}

QString ClockTimeViewModel::minuteText() const
{
    return QStringLiteral("%1").arg(m_time.minute(), 2, 10, QLatin1Char('0'));
}

void ClockTimeViewModel::setHourText(const QString& text)
{
    type(text, 23, [this](int hour) { return QTime(hour, m_time.minute()); });
}

void ClockTimeViewModel::setMinuteText(const QString& text)
{
    type(text, 59, [this](int minute) { return QTime(m_time.hour(), minute); });
}

ICommand* ClockTimeViewModel::stepHoursCommand()
{
    return MakeOnce(
        m_stepHoursCommand, kFailure, [this](const QVariant& p) { StepHours(Direction(p).value_or(0)); },
        [](const QVariant& p) { return Direction(p).has_value(); }, this);
}

ICommand* ClockTimeViewModel::stepMinutesCommand()
{
    return MakeOnce(
        m_stepMinutesCommand, kFailure, [this](const QVariant& p) { StepMinutes(Direction(p).value_or(0)); },
        [](const QVariant& p) { return Direction(p).has_value(); }, this);
}

void ClockTimeViewModel::StepHours(int direction)
{
    changeTo(shifted(static_cast<qint64>(direction) * 60 * 60));
}

void ClockTimeViewModel::StepMinutes(int direction)
{
    changeTo(shifted(static_cast<qint64>(direction) * 5 * 60));
}

void ClockTimeViewModel::Refresh()
{
    emit hourTextChanged();
    emit minuteTextChanged();
}

void ClockTimeViewModel::type(const QString& text, int largest, const std::function<QTime(int)>& build)
{
    if (text.isNull()) {
        Refresh();
        return;
    }
    const std::optional<int> value = ParseWhole(text);
    if (value && *value >= 0 && *value <= largest) {
        changeTo(build(*value));
    } else {
        Refresh();
    }
}

void ClockTimeViewModel::changeTo(QTime time)
{
    if (!m_isHeldBack && time != m_time) {
        bool accepted = false;
        Boundary::run(kFailure, [&] { accepted = m_accept(time); });
        if (accepted) {
            m_time = time;
        }
    }
    Refresh();
}

QTime ClockTimeViewModel::shifted(qint64 seconds) const
{
    const qint64 base = m_time.msecsSinceStartOfDay() / 1000;
    qint64 moved = (base + seconds) % kSecondsPerDay;
    if (moved < 0) {
        moved += kSecondsPerDay;
    }
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(moved * 1000 + m_time.msec()));
}

} // namespace qv
