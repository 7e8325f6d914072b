#pragma once

#include "common/IClock.h"

#include <QByteArray>
#include <chrono>
#include <functional>
#include <mutex>

namespace qv {

// Real time in the machine's current time zone. One shared instance is enough; it may be read from any
// thread.
//
// Building the machine's zone costs several microseconds and the tick asks for it many times, so the
// zone is kept: it is read again at once when the TZ environment variable changes, and otherwise at
// most ZoneRecheck after the last read, so that a change of the machine's zone takes effect within a
// minute.
class SystemClock final : public IClock {
public:
    static constexpr std::chrono::seconds ZoneRecheck { 60 };

    using Monotonic = std::function<std::chrono::steady_clock::time_point()>;
    using ZoneReader = std::function<QTimeZone()>;

    SystemClock();
    // For tests: monotonic ages the kept zone, readZone reads the machine's zone.
    SystemClock(Monotonic monotonic, ZoneReader readZone);

    QDateTime GetUtcNow() const override;
    QTimeZone LocalTimeZone() const override;

    static const SystemClock& Instance();

private:
    const Monotonic m_monotonic;
    const ZoneReader m_readZone;
    mutable std::mutex m_zoneMutex; // guards the four members below
    mutable bool m_zoneRead = false;
    mutable QTimeZone m_zone;
    mutable QByteArray m_zoneVariable; // the TZ environment variable when m_zone was read
    mutable std::chrono::steady_clock::time_point m_zoneReadAt;
};

} // namespace qv
