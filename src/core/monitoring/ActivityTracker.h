#pragma once

#include "common/ActivitySample.h"
#include "common/Event.h"
#include "monitoring/TimelineWriter.h"
#include "usage/DailyRollupScheduler.h"

#include <QDate>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace qv {

class AppDatabase;
class GuardStore;
class IActivityEventStore;
class IClock;
class IPlatformProbe;
class SummaryStore;

// Takes one sample of what the user is doing per tick: whether the session is locked, which window is
// in front and how long since the last input. Each sample goes into the usage timeline, keeps the
// summaries of finished usage days and the current day's events in memory up to date, and is handed to
// the Sampled handlers (the rule engine first).
//
// Tick() runs on the monitoring worker, one at a time (the tick pump). Flush() runs at shutdown, after
// the pump stopped. The stores, the probe and the clock must outlive the tracker.
class ActivityTracker {
public:
    // The stores are the database's own (the ones every reader shares). clock: null for the system
    // clock. Catches up the summaries of finished days and keeps today's events in memory.
    ActivityTracker(AppDatabase& database, IActivityEventStore& events, SummaryStore& summaries, GuardStore& guard,
        IPlatformProbe& probe, const IClock* clock = nullptr);
    ~ActivityTracker();
    ActivityTracker(const ActivityTracker&) = delete;
    ActivityTracker& operator=(const ActivityTracker&) = delete;

    // Takes one sample, raises Sampled with it (on this thread, under the tick lock) and returns it.
    // Throws whatever the probe, the stores or a handler threw; the locks are released on the way out.
    ActivitySample Tick();

    // At shutdown: closes the open stretch and brings the daily summaries up to date. Does nothing when
    // no stretch is open.
    void Flush();

    // Handlers run on the ticking thread while the tick lock is held (never the state lock).
    Event<const ActivitySample&> Sampled;

    // Seconds without input after which the user counts as away; read at every tick.
    int IdleThresholdSec() const noexcept { return m_idleThresholdSec.load(); }
    void SetIdleThresholdSec(int seconds) noexcept { m_idleThresholdSec.store(seconds); }

    // The stretch being extended, or none (a copy, read under the state lock).
    std::optional<ActivityEvent> OpenStretch() const;

private:
    ActivitySample Record();
    void KeepDayInMemory(const QDateTime& now);
    // Runs one step of upkeep; a failure is logged when the step starts failing and then swallowed.
    template <typename Action> static void Upkeep(bool& failing, const QString& message, Action&& action);

    IActivityEventStore& m_events;
    SummaryStore& m_summaries;
    IPlatformProbe& m_probe;
    const IClock& m_clock;

    std::mutex m_tickMutex; // held for a whole tick, so ticks never overlap
    mutable std::mutex m_stateMutex; // guards m_writer, m_rollup, m_previousTs, m_keptDay and the failing flags
    TimelineWriter m_writer;
    std::unique_ptr<DailyRollupScheduler> m_rollup;
    std::int64_t m_previousTs = 0; // Unix seconds of the previous sample; 0 before the first
    QDate m_keptDay; // the usage day whose events the event store keeps in memory
    bool m_rollupFailing = false; // the last roll-up failed (and was logged)
    bool m_keepDayFailing = false; // the last move of the kept day failed (and was logged)
    std::atomic<int> m_idleThresholdSec;
};

} // namespace qv
