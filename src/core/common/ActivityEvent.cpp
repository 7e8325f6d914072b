#include "common/ActivityEvent.h"

#include "common/RecordText.h"

#include <algorithm>

namespace qv {

std::pair<std::int64_t, std::int64_t> ActivityEvent::ClippedTo(std::int64_t from, std::int64_t to) const
{
    const std::int64_t start = std::max(StartTs, from);
    const std::int64_t end = std::min(StartTs + static_cast<std::int64_t>(DurationSec), to);
    return { start, end };
}

ActivityEvent ActivityEvent::WithDuration(std::int32_t seconds) const
{
    ActivityEvent copy = *this;
    copy.DurationSec = seconds;
    return copy;
}

QString ActivityEvent::toString() const
{
    return RecordText(QStringLiteral("ActivityEvent"))
        .add(QStringLiteral("Id"), RecordText::of(Id))
        .add(QStringLiteral("StartTs"), RecordText::of(StartTs))
        .add(QStringLiteral("DurationSec"), RecordText::of(DurationSec))
        .add(QStringLiteral("App"), App)
        .add(QStringLiteral("Title"), Title)
        .add(QStringLiteral("State"), activityStateName(State))
        .toString();
}

} // namespace qv
