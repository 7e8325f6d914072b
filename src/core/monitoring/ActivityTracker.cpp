#include "monitoring/ActivityTracker.h"

#include "common/IClock.h"
#include "common/IPlatformProbe.h"
#include "common/Log.h"
#include "common/SystemClock.h"
#include "common/TimeProviderExtensions.h"
#include "common/WallClock.h"
#include "monitoring/ActivityClassifier.h"
#include "monitoring/IdleThreshold.h"
#include "storage/IActivityEventStore.h"
#include "storage/SummaryStore.h"

namespace qv {

ActivityTracker::ActivityTracker(AppDatabase& database, IActivityEventStore& events, SummaryStore& summaries,
    GuardStore& guard, IPlatformProbe& probe, const IClock* clock)
    : m_events(events)
    , m_summaries(summaries)
    , m_probe(probe)
    , m_clock(clock != nullptr ? *clock : SystemClock::Instance())
    , m_writer(events, guard)
    , m_idleThresholdSec(IdleThreshold::Load(database))
{
    m_rollup = std::make_unique<DailyRollupScheduler>(m_events, m_summaries, m_clock);
    const std::lock_guard state(m_stateMutex);
    KeepDayInMemory(m_clock.GetUtcNow());
}

ActivityTracker::~ActivityTracker() = default;

ActivitySample ActivityTracker::Tick()
{
    const std::lock_guard tick(m_tickMutex);
    const ActivitySample sample = Record();
    Sampled.raise(sample);
    return sample;
}

ActivitySample ActivityTracker::Record()
{
    const std::lock_guard state(m_stateMutex);
    const QDateTime now = m_clock.GetUtcNow();
    const std::int64_t ts = now.toSecsSinceEpoch();

    const bool locked = m_probe.IsSessionLocked();
    std::optional<ForegroundInfo> foreground;
    if (!locked) {
        foreground = m_probe.GetForeground();
    }
    const TimeSpan inputIdle = m_probe.GetInputIdleTime();
    const ActivityState activity = ActivityClassifier::Classify(locked, inputIdle, m_idleThresholdSec.load());

    QString app;
    if (foreground && !foreground->App.isEmpty()) {
        app = foreground->App;
    } else {
        app = locked ? QStringLiteral("LockApp.exe") : QStringLiteral("desktop");
    }
    const QString title = foreground ? foreground->Title : QStringLiteral("");

    m_writer.Record(ts, m_previousTs, app, title, activity, inputIdle);
    m_previousTs = ts;
    // Upkeep that reads the timeline: a read that keeps failing must not keep every sample from the
    // rules. Both steps are simply tried again at the next sample.
    Upkeep(m_rollupFailing, QStringLiteral("rolling up the finished days failed; tried again at every sample"),
        [&] { m_rollup->Tick(now, m_writer.OpenStretch()); });
    Upkeep(m_keepDayFailing, QStringLiteral("keeping today's timeline in memory failed; tried again at every sample"),
        [&] { KeepDayInMemory(now); });

    return ActivitySample { .At = now, .Foreground = foreground, .State = activity, .InputIdle = inputIdle };
}

template <typename Action> void ActivityTracker::Upkeep(bool& failing, const QString& message, Action&& action)
{
    try {
        action();
        failing = false;
    } catch (...) {
        if (!failing) {
            Log::Error(message, std::current_exception()); // once, until the step succeeds again
        }
        failing = true;
    }
}

void ActivityTracker::KeepDayInMemory(const QDateTime& now)
{
    const QTimeZone zone = m_clock.LocalTimeZone();
    const QDate day = WallClock::DayOf(now, zone);
    if (day == m_keptDay) {
        return;
    }
    m_events.KeepInMemoryFrom(SummaryStore::LocalDayToUtcWindow(day, zone).first);
    m_keptDay = day;
}

void ActivityTracker::Flush()
{
    const std::lock_guard state(m_stateMutex);
    if (!m_writer.OpenStretch()) {
        return;
    }
    m_writer.Flush();
    const QDateTime now = m_clock.GetUtcNow();
    m_rollup->Tick(now, std::nullopt);
    m_summaries.RecomputeDay(TimeProviderExtensions::LocalDay(m_clock, now), m_clock.LocalTimeZone());
}

std::optional<ActivityEvent> ActivityTracker::OpenStretch() const
{
    const std::lock_guard state(m_stateMutex);
    return m_writer.OpenStretch();
}

} // namespace qv
