#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <cstdint>

namespace qv {

// The one way the core reads the time: the system clock, the simulation clock and the trace replay
// implement it, and tests use ManualClock. Usage days and local clock times are computed from its
// two answers through TimeProviderExtensions and WallClock.
//
// Implementations may be read from any thread.
class IClock {
public:
    virtual ~IClock() = default;

    // The current time as an instant. The system clock answers in UTC (Qt::UTC); a clock may also
    // answer with an offset, so compare and convert by instant (operator==, toSecsSinceEpoch(),
    // toUTC()), never by the date and time fields.
    virtual QDateTime GetUtcNow() const = 0;

    // The zone in which this clock's local times and usage days are reckoned: the machine's zone for
    // the system and simulation clocks, the recorded zone for a trace replay.
    virtual QTimeZone LocalTimeZone() const = 0;

    // A reading of a monotonic counter in milliseconds from an arbitrary start, for measuring waits
    // and gestures. Every clock of the program reads the system's monotonic counter here, so a prompt's
    // wait runs in real seconds even while a simulated wall clock runs faster; ManualClock moves it by
    // hand.
    virtual std::int64_t GetTimestampMs() const;

protected:
    IClock() = default;
    IClock(const IClock&) = default;
    IClock& operator=(const IClock&) = default;
};

} // namespace qv
