#pragma once

#include "upcoming/UpcomingKind.h"
#include "upcoming/UpcomingMoment.h"
#include "upcoming/UpcomingSource.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace qv {

// The next warning or block of one limit, named. When a clock time is present a consumer shows the time
// of day instead of the seconds left. Equality over all members.
struct UpcomingEvent {
    UpcomingSource Source = UpcomingSource::Rule;
    QString Name;
    UpcomingMoment Moment;
    std::optional<qint64> RuleId; // the group id for a rule
    std::optional<QDateTime> ClockTime;
    std::optional<QDateTime> ThenClockTime;

    bool operator==(const UpcomingEvent&) const = default;
};

} // namespace qv
