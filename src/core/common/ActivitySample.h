#pragma once

#include "common/ActivityState.h"
#include "common/ForegroundInfo.h"
#include "common/TimeSpan.h"

#include <QDateTime>
#include <optional>

namespace qv {

// One tick's reading of the platform. A value record: build it with designated initialisers and treat
// it as immutable afterwards.
//
// Instants: `At` is a QDateTime that names an instant; the clock hands it out in UTC (Qt::UTC), and
// QDateTime's equality compares instants, so two samples taken at the same moment are equal whatever
// offset their date-times carry. Unix seconds: At.toSecsSinceEpoch().
struct ActivitySample {
    QDateTime At; // the clock's current UTC time when the sample was taken
    std::optional<ForegroundInfo> Foreground; // none when the session is locked or no window is in front
    ActivityState State = ActivityState::Active; // Active or Idle
    TimeSpan InputIdle {}; // the probe's input idle time

    bool operator==(const ActivitySample&) const = default;

    // "ActivitySample { At = 01/02/2024 10:00:00 +00:00, Foreground = ForegroundInfo { ... },
    // State = Active, InputIdle = 00:00:05 }"; a missing foreground is written as nothing.
    QString toString() const;
};

} // namespace qv
