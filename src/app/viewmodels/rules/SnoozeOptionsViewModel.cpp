#include "SnoozeOptionsViewModel.h"

#include "common/Saturating.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

constexpr int kMinutesMin = 1;
constexpr int kMinutesMax = 5;
constexpr int kCountMin = 1;
constexpr int kCountMax = 2;

} // namespace

SnoozeOptionsViewModel::SnoozeOptionsViewModel(const SnoozeConfig& config, QString hint, QObject* parent)
    : ViewModelBase(parent)
    , m_hint(std::move(hint))
    , m_enabled(config.Enabled)
    , m_minutes(config.Minutes())
    , m_max(config.Max())
{
}

void SnoozeOptionsViewModel::setEnabled(bool value)
{
    SetProperty(m_enabled, value, { "enabled", "canToggle" });
}

void SnoozeOptionsViewModel::setMinutes(double value)
{
    SetProperty(m_minutes, value, { "minutes" });
}

void SnoozeOptionsViewModel::setMax(double value)
{
    SetProperty(m_max, value, { "max" });
}

void SnoozeOptionsViewModel::setPerSession(bool value)
{
    SetProperty(m_perSession, value, { "perSession", "maxLabel" });
}

QString SnoozeOptionsViewModel::maxLabel() const
{
    return m_perSession ? QStringLiteral("Snoozes per session") : QStringLiteral("Snoozes per day");
}

NumberBounds SnoozeOptionsViewModel::minutesBounds() const
{
    const NumberBounds locked = NumberBounds::AtMost(
        kMinutesMin, kMinutesMax, m_limit.MaxMinutes ? std::optional<double>(*m_limit.MaxMinutes) : std::nullopt);
    if (m_minutesCap >= locked.maximum()) {
        return locked;
    }
    return { locked.minimum(), std::max(locked.minimum(), static_cast<double>(m_minutesCap)), locked.note() };
}

NumberBounds SnoozeOptionsViewModel::maxBounds() const
{
    return NumberBounds::AtMost(
        kCountMin, kCountMax, m_limit.MaxCount ? std::optional<double>(*m_limit.MaxCount) : std::nullopt);
}

SnoozeConfig SnoozeOptionsViewModel::ToConfig() const
{
    return { m_enabled, std::clamp(Saturating::WholePart(m_minutes), kMinutesMin, kMinutesMax),
        std::clamp(Saturating::WholePart(m_max), kCountMin, kCountMax) };
}

void SnoozeOptionsViewModel::ApplyLimit(const SnoozeLimit& limit)
{
    m_limit = limit;
    emit canToggleChanged();
    emit minutesBoundsChanged();
    emit maxBoundsChanged();
}

void SnoozeOptionsViewModel::CapAt(int minutes)
{
    m_minutesCap = std::clamp(minutes, kMinutesMin, kMinutesMax);
    emit minutesBoundsChanged();
    if (m_minutes > m_minutesCap) {
        setMinutes(m_minutesCap);
    }
}

} // namespace qv
