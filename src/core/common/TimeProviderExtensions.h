#pragma once

#include "common/IClock.h"

#include <QDate>
#include <QDateTime>

namespace qv {

// The usage day of a clock, reckoned in the clock's own zone (so a trace replay follows the zone it
// recorded, not the machine's). Pure apart from reading the clock; callable from any thread.
// The pointer forms throw std::invalid_argument naming "time" for a missing clock.
class TimeProviderExtensions {
public:
    TimeProviderExtensions() = delete;

    // The usage day of the moment in the clock's zone.
    static QDate LocalDay(const IClock& time, const QDateTime& moment);
    static QDate LocalDay(const IClock* time, const QDateTime& moment);

    // The usage day of the clock's current time; reads the clock once.
    static QDate Today(const IClock& time);
    static QDate Today(const IClock* time);
};

} // namespace qv
