#pragma once

#include "common/ActivityEvent.h"
#include "guard/GroupMatcher.h"
#include "guard/GuardGroup.h"

#include <QDate>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

class IActivityEventStore;
class IClock;

// The seconds of use today of every rule group, counted from the stored timeline without rescanning
// the day at every sample: events that have a newer event are settled once; the newest event (which
// may still grow) is recounted at each refresh. A non-idle stretch counts, clipped to the usage day,
// for every group (enabled or not) whose members claim its app and title. Used under the engine's lock.
class RuleTimeTally {
public:
    RuleTimeTally(IActivityEventStore& events, const IClock& clock);

    // Starts the day's count over the groups: counts every event of the day up to the newest but one,
    // then refreshes.
    void Reset(const QDate& day, const std::vector<std::shared_ptr<const GuardGroup>>& groups);
    // Counts the events that came or grew since the last refresh. Nothing before the first reset.
    void Refresh();
    // The group's seconds today (capped at the largest 32-bit integer); 0 when it has none.
    int UsedSec(qint64 groupId) const;

    bool Ready() const { return m_ready; }
    std::int64_t DayStart() const { return m_dayStart; }
    std::int64_t DayEnd() const { return m_dayEnd; }

private:
    void Add(std::unordered_map<qint64, std::int64_t>& into, const ActivityEvent& event);
    // The ids of the groups that claim the event. The newest event is counted again at every refresh,
    // so the answer for the last event is kept while its id, app and title stay and the groups do.
    const std::vector<qint64>& ClaimingIds(const ActivityEvent& event);

    IActivityEventStore& m_events;
    const IClock& m_clock;
    std::unordered_map<qint64, std::int64_t> m_settled;
    std::unordered_map<qint64, std::int64_t> m_live;
    GroupMatcher m_matcher; // over every group of the last reset, enabled or not
    struct Claim {
        qint64 EventId = 0;
        QString App;
        QString Title;
        std::vector<qint64> GroupIds;
    };
    std::optional<Claim> m_lastClaim; // of the last event counted, under m_matcher
    std::int64_t m_dayStart = 0;
    std::int64_t m_dayEnd = 0;
    std::int64_t m_lastSettledId = 0;
    bool m_ready = false;
};

} // namespace qv
