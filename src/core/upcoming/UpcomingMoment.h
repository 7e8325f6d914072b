#pragma once

#include "upcoming/UpcomingKind.h"

#include <QString>
#include <optional>

namespace qv {

// How far the user has come towards a limit's next warning or block, in seconds of use counted from a
// base (0, or the use at which a put-off block started counting). Equality over the stored members.
struct UpcomingMoment {
    UpcomingKind Kind = UpcomingKind::Warning;
    int DoneSec = 0; // seconds done towards it since the base
    int SpanSec = 0; // seconds from the base to the threshold
    std::optional<int> ThenAtSec; // seconds from the base to the other threshold when it follows later

    int SecondsLeft() const;
    UpcomingKind ThenKind() const;
    std::optional<int> SecondsToThen() const;

    // The moment of two optional thresholds in used seconds: the one that comes first, with the other
    // as its follow-on when strictly later; a tie goes to the block. None when neither is ahead.
    static std::optional<UpcomingMoment> Earliest(
        int used, std::optional<int> warnAt, std::optional<int> blockAt, int base);

    // Whether the threshold is set, above used and below the largest 32-bit integer (a threshold parked
    // there is never reached by use).
    static bool IsAhead(std::optional<int> threshold, int used);

    bool operator==(const UpcomingMoment&) const = default;

    // "UpcomingMoment { Kind = Warning, DoneSec = 600, SpanSec = 1500, ThenAtSec = 1800 }"
    QString toString() const;
};

QString upcomingKindName(UpcomingKind kind);

} // namespace qv
