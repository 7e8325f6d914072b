#include "common/SystemClock.h"

#include <utility>

namespace qv {

SystemClock::SystemClock()
    : SystemClock([] { return std::chrono::steady_clock::now(); }, [] { return QTimeZone::systemTimeZone(); })
{
}

SystemClock::SystemClock(Monotonic monotonic, ZoneReader readZone)
    : m_monotonic(std::move(monotonic))
    , m_readZone(std::move(readZone))
{
}

QDateTime SystemClock::GetUtcNow() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone SystemClock::LocalTimeZone() const
{
    const QByteArray variable = qgetenv("TZ");
    const auto now = m_monotonic();
    const std::lock_guard lock(m_zoneMutex);
    if (!m_zoneRead || variable != m_zoneVariable || now - m_zoneReadAt >= ZoneRecheck || now < m_zoneReadAt) {
        m_zone = m_readZone();
        m_zoneVariable = variable;
        m_zoneReadAt = now;
        m_zoneRead = true;
    }
    return m_zone;
}

const SystemClock& SystemClock::Instance()
{
    static const SystemClock instance;
    return instance;
}

} // namespace qv
