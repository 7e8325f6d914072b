#include "common/ManualClock.h"

namespace qv {

ManualClock::ManualClock(const QDateTime& now, const QTimeZone& zone)
    : m_now(now.toUTC())
    , m_zone(zone)
{
}

QDateTime ManualClock::GetUtcNow() const
{
    const std::lock_guard lock(m_mutex);
    return m_now;
}

QTimeZone ManualClock::LocalTimeZone() const
{
    const std::lock_guard lock(m_mutex);
    return m_zone;
}

std::int64_t ManualClock::GetTimestampMs() const
{
    const std::lock_guard lock(m_mutex);
    return m_timestampMs;
}

void ManualClock::setTimestampMs(std::int64_t timestamp)
{
    const std::lock_guard lock(m_mutex);
    m_timestampMs = timestamp;
}

void ManualClock::setUtcNow(const QDateTime& now)
{
    const std::lock_guard lock(m_mutex);
    m_now = now.toUTC();
}

void ManualClock::advance(TimeSpan span)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(span);
    const std::lock_guard lock(m_mutex);
    m_now = m_now.addMSecs(ms.count());
    m_timestampMs += ms.count();
}

void ManualClock::setZone(const QTimeZone& zone)
{
    const std::lock_guard lock(m_mutex);
    m_zone = zone;
}

} // namespace qv
