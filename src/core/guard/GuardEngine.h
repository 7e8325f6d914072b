#pragma once

#include "common/ActivitySample.h"
#include "common/Event.h"
#include "common/TimedHold.h"
#include "guard/CounterLoader.h"
#include "guard/DayCounters.h"
#include "guard/GroupMatcher.h"
#include "guard/GroupStatus.h"
#include "guard/GuardGroup.h"
#include "guard/OveruseWarning.h"
#include "guard/RestrictBlock.h"
#include "guard/RuleEnums.h"
#include "guard/RuleTimeTally.h"
#include "guard/SessionLedger.h"
#include "upcoming/UpcomingEvent.h"

#include <QDate>
#include <QDateTime>
#include <QtGlobal>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace qv {

class AlertStore;
class AppDatabase;
class GuardStore;
class IActivityEventStore;
class IClock;
class PendingActions;
class QuietTime;
class SnoozeCounter;

// Judges every activity sample against the rule groups: keeps a usage session with a logged open for
// each enabled group in front, counts the group's use today, raises its warnings and blocks when their
// thresholds are reached and brings a block back while the group stays in use after an answer. Also
// owns the once-a-day pause of all rules, the day's per-group counters and the status and upcoming
// lists.
//
// One lock guards every member; each public operation holds it for its whole work. Events are queued
// under the lock and raised after it is released, on the calling thread; every handler runs and their
// errors come back together as one AggregateError. The snooze counter and quiet time are taken inside
// the engine lock, never the other way round.
class GuardEngine {
public:
    static constexpr int kEditHoldSec = 120;
    static constexpr int kMaxTargetChars = 300;

    // The stores are the shared instances of the run (their change counters and unsaved stretches
    // live in the instance). ownProcessId 0: unknown, no sample counts as the program's own.
    GuardEngine(AppDatabase& database, GuardStore& guardStore, AlertStore& alertStore, IActivityEventStore& events,
        SnoozeCounter& snooze, QuietTime& quiet, const IClock& clock, qint64 ownProcessId);

    GuardEngine(const GuardEngine&) = delete;
    GuardEngine& operator=(const GuardEngine&) = delete;

    // Re-reads the groups and the idle threshold; reload = true after a group was saved or deleted or the
    // settings changed (edited groups are then held for 120 s).
    void Load(bool reload);
    void OnSample(const ActivitySample& sample);

    // The pause end while now is within the pause; otherwise none.
    std::optional<QDateTime> DisabledUntil() const;
    // Whether a pause was logged on the current usage day or a later one (a zone further west moves the
    // usage day back, which gives no new pause).
    bool PauseUsedToday() const;
    // Pauses all rules for 1..30 minutes, once a usage day (as PauseUsedToday counts it).
    void QuickDisable(int minutes);
    void CancelQuickDisable();

    void ContinueAfterWarning(qint64 groupId, PromptAnswer answer);
    void ContinueAfterRestrict(qint64 groupId, PromptAnswer answer);
    // The warning is due again after that many more seconds of use.
    void RetryWarnSoon(qint64 groupId, int seconds);
    // The block is due again that many seconds from now.
    void RetryRestrictSoon(qint64 groupId, int seconds);

    std::vector<GroupStatus> GetStatus();
    std::vector<UpcomingEvent> GetUpcoming();

    Event<const OveruseWarning&> OverusedRaised;
    Event<const RestrictBlock&> RestrictBlockRaised;
    Event<> StatsChanged;

private:
    using GroupList = std::vector<std::shared_ptr<const GuardGroup>>;

    // All below run under m_mutex.
    void RefreshUsed();
    void RollDayIfNeeded(const QDateTime& now);
    void ReloadCounters();
    void ProcessGroup(const std::shared_ptr<const GuardGroup>& group, const ActivitySample& sample,
        const ForegroundInfo& window, bool quiet, PendingActions& pending);
    void CheckLimits(const std::shared_ptr<const GuardGroup>& group, LiveSession& session, const QDateTime& time,
        const ForegroundInfo& window, bool quiet, PendingActions& pending);
    bool PausedAt(const QDateTime& time) const;
    const GuardGroup* FindGroup(qint64 id) const;
    DayCounters& CountersOf(qint64 id);
    // The enabled groups that claim the window, in list order; kept while the same app and title stay
    // in front, and made anew when the groups load.
    std::vector<std::shared_ptr<const GuardGroup>> MatchedGroups(const ForegroundInfo& window);

    static QString ConfigKey(const GuardGroup& group);
    static QString EditKey(const GuardGroup& group);

    AppDatabase& m_database;
    GuardStore& m_guardStore;
    AlertStore& m_alertStore;
    SnoozeCounter& m_snooze;
    QuietTime& m_quiet;
    const IClock& m_clock;
    const qint64 m_ownProcessId;

    mutable std::mutex m_mutex; // guards every member below
    SessionLedger m_ledger;
    RuleTimeTally m_tally;
    CounterLoader m_counterLoader;
    GroupList m_groups;
    GroupMatcher m_matcher;
    struct LastMatch {
        QString App;
        QString Title;
        std::vector<std::shared_ptr<const GuardGroup>> Groups;
    };
    std::optional<LastMatch> m_lastMatch; // the groups of the last window judged, while m_matcher holds
    std::map<qint64, DayCounters> m_counters;
    // Kept from when each hold began, so that a clock set back cannot stretch a hold of two minutes.
    std::map<qint64, TimedHold> m_heldAfterEdit;
    // The groups whose warning or block went out on the current usage day. An answer or retry is for
    // one of these; one that arrives after the day rolled belongs to a finished day and changes nothing.
    std::set<qint64> m_warnedToday;
    std::set<qint64> m_blockedToday;
    QDate m_day;
    std::optional<QDateTime> m_lastSampleAt;
    // The pause, kept from when it began: a clock set back clearly before that ends it, so that setting
    // the clock back cannot stretch a pause of minutes into hours.
    std::optional<TimedHold> m_pause;
};

} // namespace qv
