#include "common/SystemClock.h"

namespace qv {

QDateTime SystemClock::GetUtcNow() const
{
    return QDateTime::currentDateTimeUtc();
}

QTimeZone SystemClock::LocalTimeZone() const
{
    return QTimeZone::systemTimeZone();
}

const SystemClock& SystemClock::Instance()
{
    static const SystemClock instance;
    return instance;
}

} // namespace qv
