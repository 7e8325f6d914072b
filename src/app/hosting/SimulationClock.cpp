#include "SimulationClock.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace qv {

SimulationClock::SimulationClock(double speed, std::optional<QDateTime> start, Elapsed elapsed)
    : m_speed(ClampSpeed(speed))
    , m_start(start.value_or(QDateTime::currentDateTimeUtc()))
    , m_elapsed(std::move(elapsed))
{
    m_origin.start();
}

double SimulationClock::ClampSpeed(double speed)
{
    if (std::isnan(speed)) {
        return kDefaultSpeed;
    }
    return std::clamp(speed, kMinSpeed, kMaxSpeed);
}

QDateTime SimulationClock::GetUtcNow() const
{
    const qint64 realNs = m_elapsed ? m_elapsed() : m_origin.nsecsElapsed();
    // Whole milliseconds of simulated time; QDateTime keeps no finer unit.
    const auto simulatedMs = static_cast<qint64>(std::floor(static_cast<double>(realNs) * m_speed / 1e6));
    return m_start.addMSecs(simulatedMs);
}

QTimeZone SimulationClock::LocalTimeZone() const
{
    return QTimeZone::systemTimeZone();
}

} // namespace qv
