#pragma once

#include "common/ActivitySample.h"
#include "common/Event.h"
#include "common/TimedHold.h"
#include "continuity/DailyTargetBlock.h"
#include "continuity/DailyTargetWarn.h"
#include "guard/DailyUsageTargetConfig.h"
#include "guard/RestrictSchedule.h"
#include "guard/RuleEnums.h"
#include "guard/WarnSchedule.h"
#include "reporting/UsageHistory.h"
#include "upcoming/UpcomingMoment.h"

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <mutex>
#include <optional>

namespace qv {

class AppDatabase;
class GuardStore;
class IActivityEventStore;
class IClock;
class QuietTime;
class SnoozeCounter;

// The daily usage target: the whole screen time of a usage day, whatever the apps, counted as the usage
// reports count it (so it survives restarts). Raises WarnDue when the day's use reaches the warning's
// first threshold and at each repeat, and BlockDue when it reaches the target; ScreenAway when a shown
// warning or block is no longer wanted (a new day, changed settings) and SteppedAway when the user left
// a full-screen warning.
//
// One lock guards every field; every operation and getter takes it, and events are raised after it is
// released. Runs on the UI thread except Reload, which the settings service calls after a save.
class DailyUsageTargetMonitor {
public:
    static constexpr int kStepAwayGapSec = 120; // a longer gap between samples means the user was away
    static constexpr int kEditHoldSec = 120; // nothing fires this long after a changed config

    // The history reads the shared event store and rule store (the stores keep unsaved stretches and
    // change counters in the instance).
    DailyUsageTargetMonitor(AppDatabase& database, SnoozeCounter& counter, QuietTime& quiet, const IClock& clock,
        IActivityEventStore& events, GuardStore& guards);

    DailyUsageTargetMonitor(const DailyUsageTargetMonitor&) = delete;
    DailyUsageTargetMonitor& operator=(const DailyUsageTargetMonitor&) = delete;

    void OnSample(const ActivitySample& sample);
    void AnswerWarn(PromptAnswer answer);
    void AnswerBlock(PromptAnswer answer);
    // The warning was not shown or was taken down: it may fire again once the day's count has grown by
    // that many seconds (0: at the next sample).
    void RetryWarnSoon(int seconds);
    // The block was not shown or was taken down: it may fire again that many seconds of time later.
    void RetryBlockSoon(int seconds);
    // Takes up the stored settings after a change.
    void Reload();

    bool Enabled() const;
    // The target in minutes while the target is on, else none.
    std::optional<int> LimitMinutes() const;
    // The nearer of the next warning and the block, or none.
    std::optional<UpcomingMoment> Upcoming() const;

    Event<const DailyTargetWarn&> WarnDue;
    Event<const DailyTargetBlock&> BlockDue;
    Event<> ScreenAway;
    Event<> SteppedAway;

private:
    // All below run under m_mutex.
    void LoadConfig();
    double SeedUsedSec(QDate day);
    int FirstSec() const;
    int WholeUsed() const;
    std::optional<DailyTargetWarn> EvaluateWarn();
    std::optional<DailyTargetBlock> EvaluateBlock(const QDateTime& now);
    bool TakeWarningDown();
    void HoldForLater(bool warn, bool block);
    bool RollToNewDay(QDate day);
    void FreshLanes();
    bool ApplyConfigChange(bool wasEnabled);

    AppDatabase& m_database;
    SnoozeCounter& m_counter;
    QuietTime& m_quiet;
    const IClock& m_clock;

    mutable std::mutex m_mutex; // guards every member below
    UsageHistory m_history;
    DailyUsageTargetConfig m_config;
    WarnSchedule m_warnLane;
    RestrictSchedule m_blockLane;
    double m_usedSecToday = 0;
    std::int64_t m_lastWindowId = 0;
    int m_idleThresholdSec = 0;
    bool m_warnShowing = false;
    bool m_blockShowing = false;
    // A warning went out on the current usage day. A toast is never showing, so this is what tells an
    // answer or retry for today's warning from one for a finished day.
    bool m_warnedToday = false;
    std::optional<QDateTime> m_lastSampleAt;
    QDate m_currentDay;
    // After a changed config nothing fires; kept from when it began, so that a clock set back cannot
    // stretch it.
    std::optional<TimedHold> m_hold;
};

} // namespace qv
