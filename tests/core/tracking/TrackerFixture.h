#pragma once

#include "common/IPlatformProbe.h"
#include "common/ManualClock.h"
#include "core/storage/StorageFixture.h"
#include "core/tracking/TrackingPrinters.h"
#include "monitoring/ActivityTracker.h"
#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"
#include "storage/DayKey.h"
#include "storage/GuardStore.h"
#include "storage/SummaryStore.h"

#include <QTimeZone>
#include <atomic>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qv::testing {

// One reading of the platform.
struct Reading {
    bool locked = false;
    std::optional<ForegroundInfo> window;
    TimeSpan idle {};
};

inline Reading Window(const char* app, const char* title, int idleSec = 0, std::int32_t processId = 100)
{
    return Reading { .window = ForegroundInfo { .WindowId = 1,
                         .ProcessId = processId,
                         .App = QString::fromUtf8(app),
                         .Title = QString::fromUtf8(title) },
        .idle = std::chrono::seconds(idleSec) };
}

inline Reading Locked(int idleSec = 0)
{
    return Reading { .locked = true, .idle = std::chrono::seconds(idleSec) };
}

inline Reading Desktop(int idleSec = 0)
{
    return Reading { .idle = std::chrono::seconds(idleSec) };
}

// A probe that answers a scripted sequence of readings, one per tick (the lock query starts a tick).
// Throws when the script has run out, which tests use as a failing probe.
class ScriptedProbe final : public IPlatformProbe {
public:
    void Push(const Reading& reading)
    {
        const std::lock_guard lock(m_mutex);
        m_script.push_back(reading);
    }

    bool IsSessionLocked() override
    {
        const std::lock_guard lock(m_mutex);
        if (m_script.empty()) {
            throw std::runtime_error("the script has run out");
        }
        m_current = m_script.front();
        m_script.pop_front();
        return m_current.locked;
    }

    std::optional<ForegroundInfo> GetForeground() override
    {
        ++ForegroundCalls;
        if (OnForeground) {
            OnForeground();
        }
        const std::lock_guard lock(m_mutex);
        return m_current.window;
    }

    TimeSpan GetInputIdleTime() override
    {
        const std::lock_guard lock(m_mutex);
        return m_current.idle;
    }

    std::atomic<int> ForegroundCalls { 0 };
    std::function<void()> OnForeground; // set before ticking; runs on the ticking thread

private:
    std::mutex m_mutex; // guards m_script and m_current
    std::deque<Reading> m_script;
    Reading m_current;
};

// A real database in a fresh folder with its stores, a manual clock in Berlin time, a scripted probe,
// and a tracker made on demand.
class TrackerFixture : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        m_database = std::make_unique<AppDatabase>(DbPath());
        m_database->Initialize();
        m_database->Execute(QStringLiteral("DELETE FROM guard_group;")); // no starter rules
        m_events = std::make_unique<ActivityEventStore>(*m_database);
        m_summaries = std::make_unique<SummaryStore>(*m_database, *m_events);
        m_guard = std::make_unique<GuardStore>(*m_database);
        m_clock = std::make_unique<ManualClock>(Local(2024, 3, 12, 10, 0, 0), Berlin());
    }

    void TearDown() override
    {
        m_tracker.reset();
        m_guard.reset();
        m_summaries.reset();
        m_events.reset();
        m_database.reset();
        StorageFixture::TearDown();
    }

public:
    static QTimeZone Berlin() { return QTimeZone("Europe/Berlin"); }

    static QDateTime Local(int y, int mo, int d, int h, int mi, int s)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Berlin()).toUTC();
    }

    ActivityTracker& Tracker()
    {
        if (!m_tracker) {
            m_tracker = std::make_unique<ActivityTracker>(
                *m_database, *m_events, *m_summaries, *m_guard, m_probe, m_clock.get());
        }
        return *m_tracker;
    }

    // Sets the clock to the Unix seconds, scripts the reading and takes one sample.
    ActivitySample SampleAt(std::int64_t unixSec, const Reading& reading)
    {
        m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(unixSec, Qt::UTC));
        m_probe.Push(reading);
        return Tracker().Tick();
    }

    // Every stretch of the timeline, as readers see it (unsaved state and the growing length included).
    std::vector<ActivityEvent> Timeline()
    {
        return m_events->GetOverlapping(0, std::numeric_limits<std::int32_t>::max());
    }

    // The duration the database itself holds for a stretch.
    std::optional<qint64> StoredDuration(std::int64_t id)
    {
        return m_database->QueryOne<qint64>(QStringLiteral("SELECT duration_sec FROM activity_event WHERE id = $id;"),
            SqliteParams().Add("$id", id), [](const SqliteStatement& row) { return row.Int64(0); });
    }

    // (active, passive, idle) of a stored daily summary, or none.
    std::optional<SummaryStore::DayTotals> StoredSummary(const QDate& day)
    {
        return m_database->QueryOne<SummaryStore::DayTotals>(
            QStringLiteral("SELECT active_sec, passive_sec, idle_sec FROM daily_summary WHERE day = $d;"),
            SqliteParams().Add("$d", DayKey::Of(day)), [](const SqliteStatement& row) {
                return SummaryStore::DayTotals { .Active = static_cast<std::int32_t>(row.Int64(0)),
                    .Passive = static_cast<std::int32_t>(row.Int64(1)),
                    .Idle = static_cast<std::int32_t>(row.Int64(2)) };
            });
    }

    qint64 SummaryRows()
    {
        return m_database
            ->QueryOne<qint64>(QStringLiteral("SELECT COUNT(*) FROM daily_summary;"), SqliteParams(),
                [](const SqliteStatement& row) { return row.Int64(0); })
            .value_or(-1);
    }

    // Saves one enabled rule group with the members and returns it with its ids.
    GuardGroup SaveRule(QList<GuardMember> members)
    {
        GuardGroup group;
        group.Name = QStringLiteral("Rule");
        group.Members = std::move(members);
        m_guard->SaveGroup(group);
        return group;
    }

    std::unique_ptr<AppDatabase> m_database;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<SummaryStore> m_summaries;
    std::unique_ptr<GuardStore> m_guard;
    std::unique_ptr<ManualClock> m_clock;
    ScriptedProbe m_probe;
    std::unique_ptr<ActivityTracker> m_tracker;
};

} // namespace qv::testing
