#include "guard/MemberUsageCalculator.h"

#include "guard/GroupMatcher.h"
#include "storage/SummaryStore.h"

#include <algorithm>
#include <limits>

namespace qv {

MemberUsageCalculator::DayWindow MemberUsageCalculator::Window(const QDate& day, const QTimeZone& zone)
{
    const auto [from, to] = SummaryStore::LocalDayToUtcWindow(day, zone);
    return DayWindow { .From = from, .To = to, .FirstDay = day, .LastDay = day };
}

std::int64_t MemberUsageCalculator::CountedSec(const ActivityEvent& event, std::int64_t from, std::int64_t to)
{
    if (event.State == ActivityState::Idle) {
        return 0;
    }
    const auto [start, end] = event.ClippedTo(from, to);
    return std::max<std::int64_t>(end - start, 0);
}

std::pair<QString, QString> MemberUsageCalculator::ParseTarget(const QString& target)
{
    if (target.trimmed().isEmpty()) {
        return { QString(QStringLiteral("")), QString(QStringLiteral("")) };
    }
    static const QString separator = QStringLiteral(" · ");
    const qsizetype at = target.indexOf(separator);
    if (at < 0) {
        return { target.trimmed(), QString(QStringLiteral("")) };
    }
    return { target.left(at).trimmed(), target.mid(at + separator.size()).trimmed() };
}

MemberUsageCalculator::Table MemberUsageCalculator::Compute(const GuardGroup& group,
    const std::vector<OpenRecord>& opens, const std::vector<ActivityEvent>& events, std::int64_t from, std::int64_t to)
{
    const qsizetype count = group.Members.size();
    std::vector<int> openCounts(static_cast<std::size_t>(count), 0);
    std::vector<std::int64_t> seconds(static_cast<std::size_t>(count), 0);

    for (const OpenRecord& open : opens) {
        if (open.Outcome != OpenOutcome::Opened && open.Outcome != OpenOutcome::Overridden) {
            continue;
        }
        if (open.GroupId && *open.GroupId != group.Id) {
            continue;
        }
        const auto [app, title] = ParseTarget(open.Target);
        for (qsizetype i = 0; i < count; ++i) {
            if (GroupMatcher::Matches(group.Members.at(i), app, title)) {
                ++openCounts[static_cast<std::size_t>(i)];
            }
        }
    }
    for (const ActivityEvent& event : events) {
        const std::int64_t counted = CountedSec(event, from, to);
        if (counted <= 0) {
            continue;
        }
        for (qsizetype i = 0; i < count; ++i) {
            if (GroupMatcher::Matches(group.Members.at(i), event.App, event.Title)) {
                seconds[static_cast<std::size_t>(i)] += counted;
            }
        }
    }

    Table table;
    table.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const auto used
            = static_cast<int>(std::min<std::int64_t>(seconds[index], std::numeric_limits<std::int32_t>::max()));
        table.emplace_back(group.Members.at(i), MemberUsage { .Opens = openCounts[index], .UsedSec = used });
    }
    return table;
}

} // namespace qv
