#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <cstdint>

namespace qv {

class IClock;

// One usage day (05:00 to 05:00 local time) as a span of Unix seconds, together with the moment it was
// made. Every report cuts its events to [StartTs, min(NowTs, EndTs)] and reckons local times in Zone.
// An immutable value; callable from any thread.
struct DayWindow {
    QDate Day;
    std::int64_t StartTs = 0; // Unix seconds of 05:00 local time on Day
    std::int64_t EndTs = 0; // Unix seconds of 05:00 local time on the next date: 23, 24 or 25 hours later
    std::int64_t NowTs = 0; // the clock's time in whole Unix seconds (rounded down) when made
    QTimeZone Zone;

    bool operator==(const DayWindow&) const = default;

    // "DayWindow { Day = 03/31/2024, StartTs = ..., EndTs = ..., NowTs = ..., Zone = Europe/Berlin }"
    QString toString() const;

    // The window of the usage day in the clock's zone; reads the clock once. The pointer form throws
    // std::invalid_argument naming "time" for a missing clock.
    static DayWindow For(QDate day, const IClock& time);
    static DayWindow For(QDate day, const IClock* time);

    // Unix seconds of the clock time on this usage day (a time before 05:00 falls on the next date),
    // clamped into [StartTs, EndTs].
    std::int64_t At(QTime clockTime) const;
};

} // namespace qv
