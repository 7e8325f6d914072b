#pragma once

#include "snooze/SnoozeOffer.h"

#include <QString>
#include <QTime>
#include <cstdint>

namespace qv {

// What the alarm monitor's events carry to the prompt.
struct AlarmPrompt {
    QString AlarmId;
    QString Message; // the alarm's RingMessage
    QTime Time; // the alarm's ring time
    SnoozeOffer Snooze;
    std::int64_t WindowId = 0; // the foreground window of the latest sample that had one
    bool Missed = false; // the ring happened while the computer was not in use

    bool operator==(const AlarmPrompt&) const = default;

    // "AlarmPrompt { AlarmId = a, Message = Bed, Time = 22:00, Snooze = SnoozeOffer { ... }, WindowId = 7,
    // Missed = False }"; the time in the short form "HH:mm".
    QString toString() const;
};

} // namespace qv
