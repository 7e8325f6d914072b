#include "guard/WarnSchedule.h"

#include "common/Saturating.h"
#include "snooze/SnoozeCounter.h"

#include <algorithm>
#include <cstdint>

namespace qv {

namespace {

std::int64_t repeatSec(const GroupConfig& config)
{
    return std::int64_t(config.WarnRepeatMin()) * 60;
}

} // namespace

int WarnSchedule::NextBoundary(const GroupConfig& config, int used, int first)
{
    if (used < first) {
        return first;
    }
    const std::int64_t repeat = std::max<std::int64_t>(1, repeatSec(config));
    return Saturating::ToInt(first + ((std::int64_t(used) - first) / repeat + 1) * repeat);
}

int WarnSchedule::SnoozeMinutes(const GroupConfig& config)
{
    return std::max(1, std::min(config.WarnSnooze.Minutes(), config.WarnRepeatMin()));
}

int WarnSchedule::NextAt(const GroupConfig& config, int used, PromptAnswer answer)
{
    if (answer == PromptAnswer::Dismissed) {
        return Saturating::ToInt(used + repeatSec(config));
    }
    return Saturating::ToInt(used + std::int64_t(SnoozeMinutes(config)) * 60);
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
        NextAtSec = Saturating::ToInt(std::int64_t(used) + std::max(0, config.WarnStaySec) + 30);
        Delivered = false;
    } else {
        NextAtSec = Saturating::ToInt(used + repeatSec(config));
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
