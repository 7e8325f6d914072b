#include "upcoming/UpcomingMoment.h"

#include "common/RecordText.h"

#include <algorithm>
#include <limits>

namespace qv {

int UpcomingMoment::SecondsLeft() const
{
    return std::max(0, SpanSec - DoneSec);
}

UpcomingKind UpcomingMoment::ThenKind() const
{
    return Kind == UpcomingKind::Warning ? UpcomingKind::Block : UpcomingKind::Warning;
}

std::optional<int> UpcomingMoment::SecondsToThen() const
{
    if (!ThenAtSec) {
        return std::nullopt;
    }
    return std::max(0, *ThenAtSec - DoneSec);
}

bool UpcomingMoment::IsAhead(std::optional<int> threshold, int used)
{
    return threshold && *threshold > used && *threshold < std::numeric_limits<int>::max();
}

std::optional<UpcomingMoment> UpcomingMoment::Earliest(
    int used, std::optional<int> warnAt, std::optional<int> blockAt, int base)
{
    const bool warnAhead = IsAhead(warnAt, used);
    const bool blockAhead = IsAhead(blockAt, used);
    if (!warnAhead && !blockAhead) {
        return std::nullopt;
    }
    UpcomingMoment moment { .DoneSec = used - base };
    if (blockAhead && (!warnAhead || *blockAt <= *warnAt)) {
        moment.Kind = UpcomingKind::Block;
        moment.SpanSec = *blockAt - base;
        if (warnAhead && *warnAt > *blockAt) {
            moment.ThenAtSec = *warnAt - base;
        }
    } else {
        moment.Kind = UpcomingKind::Warning;
        moment.SpanSec = *warnAt - base;
        if (blockAhead) {
            moment.ThenAtSec = *blockAt - base;
        }
    }
    return moment;
}

QString upcomingKindName(UpcomingKind kind)
{
    return kind == UpcomingKind::Warning ? QStringLiteral("Warning") : QStringLiteral("Block");
}

QString UpcomingMoment::toString() const
{
    return RecordText(QStringLiteral("UpcomingMoment"))
        .add(QStringLiteral("Kind"), upcomingKindName(Kind))
        .add(QStringLiteral("DoneSec"), RecordText::of(DoneSec))
        .add(QStringLiteral("SpanSec"), RecordText::of(SpanSec))
        .add(QStringLiteral("ThenAtSec"), ThenAtSec ? RecordText::of(*ThenAtSec) : QString())
        .toString();
}

} // namespace qv
