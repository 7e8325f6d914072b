#include "guard/WarnSchedule.h"

#include "snooze/SnoozeCounter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qv {

namespace {

    int saturate(std::int64_t value)
    {
        return static_cast<int>(std::clamp<std::int64_t>(
            value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    std::int64_t repeatSec(const GroupConfig& config) { return std::int64_t(config.WarnRepeatMin()) * 60; }

} // namespace

int WarnSchedule::NextBoundary(const GroupConfig& config, int used, int first)
{
    if (used < first) {
        return first;
    }
    const std::int64_t repeat = std::max<std::int64_t>(1, repeatSec(config));
    return saturate(first + ((std::int64_t(used) - first) / repeat + 1) * repeat);
}

int WarnSchedule::SnoozeMinutes(const GroupConfig& config)
{
    return std::max(1, std::min(config.WarnSnooze.Minutes(), config.WarnRepeatMin()));
}

int WarnSchedule::NextAt(const GroupConfig& config, int used, PromptAnswer answer)
{
    if (answer == PromptAnswer::Dismissed) {
        return saturate(used + repeatSec(config));
    }
    return saturate(used + std::int64_t(SnoozeMinutes(config)) * 60);
}

void WarnSchedule::Aim(const GroupConfig& config, int used, int first)
{
    if (!Aimed) {
        NextAtSec = NextBoundary(config, used, first);
        Aimed = true;
    }
}

void WarnSchedule::AimAt(int used)
{
    Aimed = true;
    NextAtSec = used;
    Delivered = false;
}

void WarnSchedule::Unaim()
{
    Aimed = false;
    NextAtSec = 0;
}

std::optional<int> WarnSchedule::UpcomingAt(const GroupConfig& config, int used, int first) const
{
    if (!config.WarnEnabled || (Delivered && !config.WarnRemindAgain)) {
        return std::nullopt;
    }
    return Aimed ? NextAtSec : NextBoundary(config, used, first);
}

std::optional<SnoozeOffer> WarnSchedule::TryFire(const GroupConfig& config, int used, int first, SnoozeCounter& counter)
{
    if (!config.WarnEnabled || (Delivered && !config.WarnRemindAgain)) {
        return std::nullopt;
    }
    Aim(config, used, first);
    if (used < NextAtSec) {
        return std::nullopt;
    }
    if (config.WarnStyle == WarnStyle::FullScreen) {
        // A fallback in case no answer arrives; a full-screen warning counts as delivered once answered.
        NextAtSec = saturate(std::int64_t(used) + std::max(0, config.WarnStaySec) + 30);
        Delivered = false;
    } else {
        NextAtSec = saturate(used + repeatSec(config));
        Delivered = true;
    }
    Aimed = true;
    if (CountsOwnSnoozes) {
        return SnoozeOffer { .Enabled = config.WarnSnooze.Enabled,
            .Minutes = SnoozeMinutes(config),
            .Remaining = std::max(0, config.WarnSnooze.Max() - OwnSnoozes) };
    }
    return counter.Offer(Key, config.WarnSnooze, SnoozeMinutes(config));
}

void WarnSchedule::Answer(const GroupConfig& config, int used, PromptAnswer answer, SnoozeCounter& counter)
{
    if (answer == PromptAnswer::Snoozed) {
        if (CountsOwnSnoozes) {
            ++OwnSnoozes;
        } else {
            counter.Spend(Key);
        }
    }
    NextAtSec = NextAt(config, used, answer);
    Aimed = true;
    Delivered = answer != PromptAnswer::Snoozed;
}

} // namespace qv
