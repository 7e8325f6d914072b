#pragma once

#include "common/ActivityEvent.h"
#include "guard/GuardGroup.h"
#include "guard/MemberUsage.h"
#include "storage/OpenRecord.h"

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

// How often each member of one rule group was opened over a usage day and how long it was used, for
// the members section of the rule editor. Static and pure; callable from any thread.
class MemberUsageCalculator {
public:
    MemberUsageCalculator() = delete;

    struct DayWindow {
        std::int64_t From = 0; // Unix seconds, 05:00 local time on the day
        std::int64_t To = 0; // Unix seconds, 05:00 local time on the next date
        QDate FirstDay;
        QDate LastDay;
    };

    // A member of the group with its usage, in member order.
    using Table = std::vector<std::pair<GuardMember, MemberUsage>>;

    // The usage day's window, with the day as both its first and last day.
    static DayWindow Window(const QDate& day, const QTimeZone& zone);

    // The event's seconds inside [from, to); 0 for an Idle event or one outside the range.
    static std::int64_t CountedSec(const ActivityEvent& event, std::int64_t from, std::int64_t to);

    // Splits a logged open's target "app · title" at the first " · " into the trimmed app and title;
    // without the separator the trimmed text is the app. Blank text gives two empty texts.
    static std::pair<QString, QString> ParseTarget(const QString& target);

    // Every member of the group with its opens (rows Opened or Overridden of this group or of no group
    // whose target it matches) and the seconds of the events it matches; seconds capped at the largest
    // 32-bit integer.
    static Table Compute(const GuardGroup& group, const std::vector<OpenRecord>& opens,
        const std::vector<ActivityEvent>& events, std::int64_t from, std::int64_t to);
};

} // namespace qv
