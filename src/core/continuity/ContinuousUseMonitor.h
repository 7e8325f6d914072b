#pragma once

#include "common/ActivitySample.h"
#include "common/Event.h"
#include "common/TimedHold.h"
#include "continuity/ContinuousUseConfig.h"
#include "continuity/ContinuousUseSession.h"
#include "continuity/ContinuousUseWarn.h"
#include "continuity/SessionAlertLane.h"
#include "guard/RuleEnums.h"
#include "guard/WarnStyle.h"
#include "upcoming/UpcomingMoment.h"

#include <QDateTime>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

class AppDatabase;
class IClock;
class PendingActions;
class QuietTime;
class SnoozeCounter;

// The continuous-use limit: counts unbroken use from the samples (a real break is 60 s without input or
// 60 s between samples) and raises WarnDue when a lane's warning falls due: the nudge (a toast) and the
// break warning (a full-screen page that asks the user to step away).
//
// The count outlives a restart: the stretch's start and last activity are stored as they change (the
// activity at most once every 60 s, as the timeline is, and at SaveSession when the program ends), and a
// start within 60 s of the stored last activity continues the stretch, bringing the break page back if
// it was due. A restart is no break.
//
// One lock guards every field; every public operation and getter takes it, and WarnDue is raised only
// after it is released, so a handler may call back into the monitor. OnSample, the answers and the
// getters run on the UI thread; Reload comes from the settings service.
class ContinuousUseMonitor {
public:
    static constexpr int kBreakSec = 60; // idle time or sample gap that counts as a break
    static constexpr int kMaxCountedGapSec = 30; // longer gaps between active samples add nothing
    static constexpr int kEditHoldSec = 120; // nothing fires this long after a changed config
    static constexpr int kSaveIntervalSec = 60; // the stored last activity lags the live one by at most this

    ContinuousUseMonitor(AppDatabase& database, SnoozeCounter& counter, QuietTime& quiet, const IClock& clock);

    ContinuousUseMonitor(const ContinuousUseMonitor&) = delete;
    ContinuousUseMonitor& operator=(const ContinuousUseMonitor&) = delete;

    void OnSample(const ActivitySample& sample);
    // The user's answer to the break page.
    void AnswerWarn(PromptAnswer answer);
    // The warning of the lane of that style was not shown or was taken down: it may fire again once the
    // unbroken count has grown by that many seconds (0: at the next sample).
    void RetryWarnSoon(WarnStyle style, int seconds);
    // Re-reads the idle threshold and the config after the settings changed.
    void Reload();
    // Stores the stretch as it stands now; the program calls it when it ends, after the last sample.
    // Never throws a write error (a failed store is logged by the database).
    void SaveSession();

    bool LimitEnabled() const;
    // The break lane's limit when that lane is on, else the nudge lane's (0 when off).
    int LimitSec() const;
    // The live unbroken count in whole seconds, including the time since the last active sample (up to
    // 30 s).
    int UnbrokenSec() const;
    // The nearer of the two lanes' next warnings (the nudge wins a tie), or none.
    std::optional<UpcomingMoment> Upcoming() const;
    std::optional<UpcomingMoment> NudgeUpcoming() const;
    std::optional<UpcomingMoment> BreakUpcoming() const;
    // Copies of the nudge and the break lane, in this order.
    std::vector<SessionAlertLane> Lanes() const;

    Event<const ContinuousUseWarn&> WarnDue;

private:
    struct DueWarn {
        SessionAlertLane* Lane;
        ContinuousUseWarn Warn;
    };

    // All below run under m_mutex.
    void LoadConfig();
    void AccountAway(const ActivitySample& sample, bool longGap);
    void StartOver();
    // Takes up a stored stretch whose last activity is less than a break ago.
    void RestoreSession();
    // Stores the stretch when it restarted, the break page's state changed or the last store is
    // kSaveIntervalSec old; always when forced.
    void StoreSession(const QDateTime& now, bool force);
    std::vector<DueWarn> EvaluateOrAim(const QDateTime& now);
    std::optional<ContinuousUseWarn> EvaluateWarn(SessionAlertLane& lane);
    int WholeUnbroken() const;
    int LiveUsedSec() const;
    std::optional<UpcomingMoment> LaneUpcoming(const SessionAlertLane& lane) const;
    bool IsBreakLane(const SessionAlertLane& lane) const { return &lane == &m_breakLane; }

    AppDatabase& m_database;
    SnoozeCounter& m_counter;
    QuietTime& m_quiet;
    const IClock& m_clock;

    mutable std::mutex m_mutex; // guards every member below
    SessionAlertLane m_nudgeLane;
    SessionAlertLane m_breakLane;
    ContinuousUseConfig m_config;
    double m_unbrokenTotalSec = 0;
    std::int64_t m_lastWindowId = 0;
    int m_idleThresholdSec = 0;
    bool m_wasActive = false;
    bool m_breakShowing = false;
    std::optional<QDateTime> m_lastSampleAt;
    std::optional<QDateTime> m_awaySince;
    QDateTime m_breakShownAt;
    std::optional<QDateTime> m_lastActiveAt; // the last active sample
    std::optional<QDateTime> m_storedAt; // when the stretch was last stored
    std::optional<ContinuousUseSession> m_stored; // what was stored then
    // After a changed config nothing fires; kept from when it began, so that a clock set back cannot
    // stretch it.
    std::optional<TimedHold> m_hold;
};

} // namespace qv
