#pragma once

#include "common/ForegroundInfo.h"
#include "guard/GuardGroup.h"
#include "guard/LiveSession.h"
#include "guard/OveruseWarning.h"
#include "guard/RestrictBlock.h"
#include "guard/RestrictSchedule.h"
#include "guard/WarnSchedule.h"
#include "upcoming/UpcomingMoment.h"

#include <QDateTime>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace qv {

class GuardStore;
class SnoozeCounter;

// The live usage session of every rule group in use, their logged opens, and each group's warn and
// block schedules ("rule.<id>.warn", "rule.<id>.block"). A session ends after GapSec seconds away from
// its group. Used only under the rule engine's lock.
class SessionLedger {
public:
    static constexpr qint64 kPersistEverySec = 15;

    SessionLedger(SnoozeCounter& snooze, GuardStore& store, int gapSec = 120);

    int GapSec() const { return m_gapSec; }
    void SetGapSec(int seconds) { m_gapSec = seconds; }

    WarnSchedule& WarnFor(qint64 groupId);
    RestrictSchedule& RestrictFor(qint64 groupId);
    bool HasWarnSchedule(qint64 groupId) const { return m_warn.contains(groupId); }
    bool HasRestrictSchedule(qint64 groupId) const { return m_restrict.contains(groupId); }
    // Drops every schedule (a new usage day).
    void ClearSchedules();

    // A snapshot of the live sessions, in group id order.
    std::vector<LiveSession> Sessions() const;
    LiveSession* Find(qint64 groupId);

    void Start(std::shared_ptr<const GuardGroup> group, const ForegroundInfo& foreground, const QDateTime& time,
        qint64 openId);
    void MarkInForeground(LiveSession& session, const ForegroundInfo& foreground, const QDateTime& time);
    // Writes the used seconds when more than 15 s passed since the last write, or never written.
    void PersistIfDue(LiveSession& session, const QDateTime& now);
    // The sessions whose group is not present and was last seen GapSec or more before now.
    std::vector<LiveSession> DueToFinishAway(const QDateTime& now, const std::set<qint64>& present) const;
    // Removes the session and writes its final used seconds.
    void Finish(const LiveSession& session);

    std::optional<OveruseWarning> TryBuildWarning(
        const std::shared_ptr<const GuardGroup>& group, int used, const ForegroundInfo& foreground);
    void AnswerWarning(qint64 groupId, const GroupConfig& config, int used, PromptAnswer answer);
    // Aims the warning at exactly `used` so that it is due at the next check.
    void RetryWarning(qint64 groupId, int used);
    void AimWarning(const GuardGroup& group, int used);

    std::optional<RestrictBlock> TryBuildRestrictBlock(const std::shared_ptr<const GuardGroup>& group, int used,
        const ForegroundInfo& foreground, const QDateTime& now);
    void AnswerRestrict(qint64 groupId, const GroupConfig& config, PromptAnswer answer, const QDateTime& now);
    void RetryRestrict(qint64 groupId, int used);
    void RetryRestrictAfter(qint64 groupId, int seconds, const QDateTime& now);
    bool RestrictHasLanded(qint64 groupId);
    bool IsBlockPutOff(qint64 groupId);

    // Existing schedules of the groups lose their aim (warning) or start afresh (block); missing ones
    // stay missing.
    void ResetThresholds(const std::set<qint64>& groupIds);
    // The live sessions for whose group id the list holds no enabled group.
    std::vector<LiveSession> SessionsLosingGroup(const std::vector<std::shared_ptr<const GuardGroup>>& groups) const;
    // Removes the sessions losing their group and points the others at the new group objects.
    void Rebind(const std::vector<std::shared_ptr<const GuardGroup>>& groups);

    // The group's next warning or block, read from its schedules (or fresh ones that are not kept); none
    // while its block is due now.
    std::optional<UpcomingMoment> NextMoment(const GuardGroup& group, int used, const QDateTime& now) const;

    // The first warning threshold of a config in seconds: WarnAfterMin, at least 1 minute.
    static int FirstThresholdSec(const GroupConfig& config);

private:
    void Write(const LiveSession& session);

    SnoozeCounter& m_snooze;
    GuardStore& m_store;
    int m_gapSec;
    std::map<qint64, LiveSession> m_sessions;
    std::map<qint64, WarnSchedule> m_warn;
    std::map<qint64, RestrictSchedule> m_restrict;
};

} // namespace qv
