#pragma once

#include "common/IClock.h"
#include "common/TimeSpan.h"

#include <mutex>

namespace qv {

// A clock that stands still until told otherwise: tests and scripted runs set or advance it by hand.
// Safe to read and set from any thread.
class ManualClock final : public IClock {
public:
    // now: any valid instant (kept as UTC); zone: the zone of its local times.
    ManualClock(const QDateTime& now, const QTimeZone& zone);

    QDateTime GetUtcNow() const override;
    QTimeZone LocalTimeZone() const override;
    // 0 at construction; moved on by advance and setTimestampMs only.
    std::int64_t GetTimestampMs() const override;

    void setUtcNow(const QDateTime& now);
    // Moves the time and the timestamp on by the span (backwards for a negative span), to the
    // millisecond.
    void advance(TimeSpan span);
    void setTimestampMs(std::int64_t timestamp);
    void setZone(const QTimeZone& zone);

private:
    mutable std::mutex m_mutex; // guards m_now, m_timestampMs and m_zone
    QDateTime m_now;
    std::int64_t m_timestampMs = 0;
    QTimeZone m_zone;
};

} // namespace qv
