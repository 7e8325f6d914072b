#include "common/TimeProviderExtensions.h"

#include "common/WallClock.h"

#include <stdexcept>

namespace qv {

namespace {
const IClock& require(const IClock* time)
{
    if (time == nullptr) {
        throw std::invalid_argument("missing argument: time");
    }
    return *time;
}
} // namespace

QDate TimeProviderExtensions::LocalDay(const IClock& time, const QDateTime& moment)
{
    return WallClock::DayOf(moment, time.LocalTimeZone());
}

QDate TimeProviderExtensions::LocalDay(const IClock* time, const QDateTime& moment)
{
    return LocalDay(require(time), moment);
}

QDate TimeProviderExtensions::Today(const IClock& time)
{
    return LocalDay(time, time.GetUtcNow());
}

QDate TimeProviderExtensions::Today(const IClock* time)
{
    return Today(require(time));
}

} // namespace qv
