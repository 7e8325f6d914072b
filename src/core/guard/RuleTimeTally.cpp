#include "guard/RuleTimeTally.h"

#include "common/IClock.h"
#include "guard/GroupMatcher.h"
#include "guard/MemberUsageCalculator.h"
#include "storage/IActivityEventStore.h"
#include "storage/SummaryStore.h"

#include <algorithm>
#include <limits>

namespace qv {

RuleTimeTally::RuleTimeTally(IActivityEventStore& events, const IClock& clock)
    : m_events(events)
    , m_clock(clock)
{
}

void RuleTimeTally::Reset(const QDate& day, const std::vector<std::shared_ptr<const GuardGroup>>& groups)
{
    QList<GuardGroup> copies;
    copies.reserve(static_cast<qsizetype>(groups.size()));
    for (const auto& group : groups) {
        copies.append(*group);
    }
    m_matcher = GroupMatcher(std::move(copies));
    m_lastClaim.reset();
    const auto window = SummaryStore::LocalDayToUtcWindow(day, m_clock.LocalTimeZone());
    m_dayStart = window.first;
    m_dayEnd = window.second;
    m_ready = true;
    m_settled.clear();
    m_live.clear();
    m_lastSettledId = std::max<std::int64_t>(0, m_events.NewestId() - 1);
    for (const ActivityEvent& event : m_events.GetOverlapping(m_dayStart, m_dayEnd)) {
        if (event.Id <= m_lastSettledId) {
            Add(m_settled, event);
        }
    }
    Refresh();
}

void RuleTimeTally::Refresh()
{
    if (!m_ready) {
        return;
    }
    const std::vector<ActivityEvent> newer = m_events.GetAfter(m_lastSettledId);
    m_live.clear();
    for (std::size_t i = 0; i < newer.size(); ++i) {
        if (i + 1 < newer.size()) {
            Add(m_settled, newer[i]);
            m_lastSettledId = newer[i].Id;
        } else {
            Add(m_live, newer[i]);
        }
    }
}

int RuleTimeTally::UsedSec(qint64 groupId) const
{
    std::int64_t total = 0;
    if (const auto it = m_settled.find(groupId); it != m_settled.end()) {
        total += it->second;
    }
    if (const auto it = m_live.find(groupId); it != m_live.end()) {
        total += it->second;
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

void RuleTimeTally::Add(std::unordered_map<qint64, std::int64_t>& into, const ActivityEvent& event)
{
    const std::int64_t seconds = MemberUsageCalculator::CountedSec(event, m_dayStart, m_dayEnd);
    if (seconds <= 0) {
        return;
    }
    for (const qint64 id : ClaimingIds(event)) {
        into[id] += seconds;
    }
}

const std::vector<qint64>& RuleTimeTally::ClaimingIds(const ActivityEvent& event)
{
    if (!m_lastClaim || m_lastClaim->EventId != event.Id || m_lastClaim->App != event.App
        || m_lastClaim->Title != event.Title) {
        std::vector<qint64> ids;
        for (const GuardGroup* group : m_matcher.ClaimAll(event.App, event.Title)) {
            ids.push_back(group->Id);
        }
        m_lastClaim = Claim { .EventId = event.Id, .App = event.App, .Title = event.Title, .GroupIds = std::move(ids) };
    }
    return m_lastClaim->GroupIds;
}

} // namespace qv
