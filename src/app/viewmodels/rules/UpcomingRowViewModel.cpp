#include "UpcomingRowViewModel.h"

#include "reporting/Format.h"
#include "upcoming/UpcomingEvent.h"

#include <QDateTime>
#include <chrono>
#include <cmath>

namespace qv {

namespace {

QString ClockText(const QDateTime& time)
{
    return Format::TimeOfDay(std::chrono::milliseconds(time.time().msecsSinceStartOfDay()));
}

template <typename T> bool Differs(const T& a, const T& b)
{
    return !(a == b);
}

// Doubles count as unchanged when equal or both not a number.
template <> bool Differs(const double& a, const double& b)
{
    return !(a == b || (std::isnan(a) && std::isnan(b)));
}

} // namespace

UpcomingRowViewModel::UpcomingRowViewModel(QObject* parent)
    : QObject(parent)
{
}

void UpcomingRowViewModel::Show(const UpcomingEvent& event)
{
    const UpcomingMoment& moment = event.Moment;
    const bool block = moment.Kind == UpcomingKind::Block;
    setWhen(event.ClockTime ? ClockText(*event.ClockTime) : Format::Duration(moment.SecondsLeft()));
    setIsBlock(block);
    setKind(block ? QStringLiteral("Block") : QStringLiteral("Warning"));
    setName(event.Name);
    setIsDailyLimit(event.Source == UpcomingSource::DailyLimit);
    setIsSessionLimit(event.Source == UpcomingSource::SessionLimit);
    setIsAlarm(event.Source == UpcomingSource::Alarm);
    setBarMax(std::max(moment.SpanSec, 1));
    setBarValue(moment.DoneSec);
    setHasThen(moment.SecondsToThen().has_value());
    setThenKind(block ? QStringLiteral("Warning") : QStringLiteral("Block"));
    setThenWhen(FormatThenWhen(event));
}

QString UpcomingRowViewModel::FormatThenWhen(const UpcomingEvent& event)
{
    if (event.ThenClockTime) {
        return ClockText(*event.ThenClockTime);
    }
    if (const std::optional<int> toThen = event.Moment.SecondsToThen()) {
        return Format::Duration(*toThen);
    }
    return QString();
}

template <typename T> void UpcomingRowViewModel::set(T& field, const T& value, void (UpcomingRowViewModel::*changed)())
{
    if (Differs(field, value)) {
        field = value;
        emit(this->*changed)();
    }
}

void UpcomingRowViewModel::setName(const QString& value)
{
    set(m_name, value, &UpcomingRowViewModel::nameChanged);
}

void UpcomingRowViewModel::setKind(const QString& value)
{
    set(m_kind, value, &UpcomingRowViewModel::kindChanged);
}

void UpcomingRowViewModel::setWhen(const QString& value)
{
    set(m_when, value, &UpcomingRowViewModel::whenChanged);
}

void UpcomingRowViewModel::setThenKind(const QString& value)
{
    set(m_thenKind, value, &UpcomingRowViewModel::thenKindChanged);
}

void UpcomingRowViewModel::setThenWhen(const QString& value)
{
    set(m_thenWhen, value, &UpcomingRowViewModel::thenWhenChanged);
}

void UpcomingRowViewModel::setHasThen(bool value)
{
    set(m_hasThen, value, &UpcomingRowViewModel::hasThenChanged);
}

void UpcomingRowViewModel::setIsBlock(bool value)
{
    set(m_isBlock, value, &UpcomingRowViewModel::isBlockChanged);
}

void UpcomingRowViewModel::setIsDailyLimit(bool value)
{
    set(m_isDailyLimit, value, &UpcomingRowViewModel::isDailyLimitChanged);
}

void UpcomingRowViewModel::setIsSessionLimit(bool value)
{
    set(m_isSessionLimit, value, &UpcomingRowViewModel::isSessionLimitChanged);
}

void UpcomingRowViewModel::setIsAlarm(bool value)
{
    set(m_isAlarm, value, &UpcomingRowViewModel::isAlarmChanged);
}

void UpcomingRowViewModel::setBarValue(double value)
{
    set(m_barValue, value, &UpcomingRowViewModel::barValueChanged);
}

void UpcomingRowViewModel::setBarMax(double value)
{
    set(m_barMax, value, &UpcomingRowViewModel::barMaxChanged);
}

} // namespace qv
