#include "guard/RestrictSchedule.h"

#include "common/Saturating.h"
#include "common/TimedHold.h"
#include "snooze/SnoozeCounter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qv {

void RestrictSchedule::SetRetry(const QDateTime& now, qint64 seconds)
{
    RetryTime = now.addSecs(seconds);
    m_retrySetAt = now;
}

bool RestrictSchedule::RetryPassed(const QDateTime& now) const
{
    return !RetryTime || !(now < *RetryTime) || (m_retrySetAt && TimedHold::SetBackBefore(*m_retrySetAt, now));
}

bool RestrictSchedule::TryFire(const GroupConfig& config, int used, const QDateTime& now)
{
    if (!config.RestrictEnabled) {
        return false;
    }
    if (RetryTime) {
        if (!RetryPassed(now)) {
            return false;
        }
    } else if (DueAtSec(config, used, now) > used) {
        return false;
    }
    DueOverrideSec = std::numeric_limits<int>::max();
    RetryTime.reset();
    m_retrySetAt.reset();
    PutOffSince.reset();
    return true;
}

int RestrictSchedule::DueAtSec(const GroupConfig& config, int used, const QDateTime& now) const
{
    if (RetryTime) {
        if (RetryPassed(now)) {
            return used;
        }
        const qint64 ms = now.msecsTo(*RetryTime);
        return Saturating::ToInt(std::int64_t(used) + (ms + 999) / 1000);
    }
    if (DueOverrideSec) {
        return *DueOverrideSec;
    }
    return Saturating::ToInt(std::int64_t(config.RestrictAfterMinutes) * 60);
}

std::optional<int> RestrictSchedule::PutOffAtSec(int used, const QDateTime& now) const
{
    if (!PutOffSince) {
        return std::nullopt;
    }
    // A clock set back before the put-off counts as no time passed.
    const qint64 elapsed = std::max<qint64>(0, PutOffSince->msecsTo(now) / 1000);
    return std::max(0, Saturating::ToInt(std::int64_t(used) - elapsed));
}

SnoozeOffer RestrictSchedule::Offer(const GroupConfig& config, SnoozeCounter& counter) const
{
    return counter.Offer(Key, config.RestrictSnooze, config.RestrictSnooze.Minutes());
}

std::optional<UpcomingMoment> RestrictSchedule::NextMoment(
    const GroupConfig& config, std::optional<int> warnAt, int used, const QDateTime& now) const
{
    const bool spent = config.RestrictEnabled && std::int64_t(used) >= std::int64_t(config.RestrictAfterMinutes) * 60;
    if (spent && !IsPutOff()) {
        return std::nullopt;
    }
    std::optional<int> blockAt;
    if (config.RestrictEnabled) {
        blockAt = DueAtSec(config, used, now);
    }
    return UpcomingMoment::Earliest(used, warnAt, blockAt, PutOffAtSec(used, now).value_or(0));
}

void RestrictSchedule::Answer(
    const GroupConfig& config, PromptAnswer answer, SnoozeCounter& counter, const QDateTime& now)
{
    Landed = true;
    switch (answer) {
    case PromptAnswer::Snoozed:
        counter.Spend(Key);
        SetRetry(now, qint64(config.RestrictSnooze.Minutes()) * 60);
        PutOffSince = now;
        break;
    case PromptAnswer::Deferred:
        Reason = RestrictReason::BypassOver;
        SetRetry(now, 300);
        PutOffSince = now;
        break;
    case PromptAnswer::Dismissed:
        Reason = RestrictReason::StillInUse;
        SetRetry(now, 15);
        PutOffSince.reset();
        break;
    }
}

void RestrictSchedule::RetryAt(int used)
{
    DueOverrideSec = used;
    RetryTime.reset();
    m_retrySetAt.reset();
    PutOffSince.reset();
}

void RestrictSchedule::RetryAfter(int seconds, const QDateTime& now)
{
    SetRetry(now, seconds);
    PutOffSince.reset();
}

void RestrictSchedule::Reset()
{
    RestrictSchedule fresh;
    fresh.Key = Key;
    *this = fresh;
}

} // namespace qv
