#pragma once

#include "alarms/AlarmConfig.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <optional>

namespace qv {

// Where an alarm stands on its usage day, for the screens: how much of the day up to the ring has run,
// and the seconds to the warning, to the block and to the block's end (negative once passed).
struct AlarmCountdown {
    int ElapsedSec = 0; // seconds from the day's 05:00 to now, within 0..SpanSec
    int SpanSec = 1; // seconds from the day's 05:00 to the ring, at least 1
    std::optional<int> SecToWarn; // a warning alarm only
    std::optional<int> SecToBlock; // a blocking alarm only
    std::optional<int> SecToBlockEnd; // a blocking alarm only

    // The ring moment has been reached.
    bool IsDone() const { return ElapsedSec >= SpanSec; }

    // The countdown of the day whose alarm concerns now: yesterday's while its block still runs, else
    // today's when the alarm rings today, else none. A missing alarm throws std::invalid_argument
    // naming "alarm".
    static std::optional<AlarmCountdown> For(const AlarmConfig* alarm, const QDateTime& now, const QTimeZone& zone);
    static std::optional<AlarmCountdown> For(const AlarmConfig& alarm, const QDateTime& now, const QTimeZone& zone);
    // The countdown of the alarm on the given usage day.
    static AlarmCountdown OnDay(const AlarmConfig& alarm, QDate day, std::int64_t nowSec, const QTimeZone& zone);

    bool operator==(const AlarmCountdown&) const = default;

    // "AlarmCountdown { ElapsedSec = 10, SpanSec = 20, SecToWarn = 10, SecToBlock = , SecToBlockEnd = }"
    QString toString() const;
};

} // namespace qv
