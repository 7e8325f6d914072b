#pragma once

#include "common/IClock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <optional>

namespace qv {

// The clock of a simulation run: the simulated start plus the real time elapsed since construction,
// multiplied by the speed. Only "now" is simulated; the zone stays the machine's. Holds no changing
// state, so it may be read from any thread.
class SimulationClock final : public IClock {
public:
    static constexpr double kMinSpeed = 0.1;
    static constexpr double kMaxSpeed = 5.0;
    static constexpr double kDefaultSpeed = 4.0;

    // Real nanoseconds elapsed since an origin taken when the function is made; empty: a monotonic
    // timer started at construction.
    using Elapsed = std::function<qint64()>;

    // speed: clamped to 0.1..5; a speed that is not a number runs at the default 4. start: none for the
    // current UTC time; its offset is kept in every answer.
    explicit SimulationClock(double speed, std::optional<QDateTime> start = std::nullopt, Elapsed elapsed = {});

    double Speed() const { return m_speed; }

    QDateTime GetUtcNow() const override;
    QTimeZone LocalTimeZone() const override;

    static double ClampSpeed(double speed);

private:
    const double m_speed;
    const QDateTime m_start;
    QElapsedTimer m_origin;
    const Elapsed m_elapsed;
};

} // namespace qv
