#pragma once

#include "common/Log.h"
#include "common/ManualClock.h"
#include "core/storage/StorageFixture.h"
#include "core/tracking/TrackerFixture.h"
#include "exclusions/QuietTime.h"
#include "guard/GuardEngine.h"
#include "monitoring/ActivityTracker.h"
#include "monitoring/ForegroundHookRefused.h"
#include "monitoring/IForegroundHook.h"
#include "monitoring/IPollTimer.h"
#include "monitoring/MonitorHost.h"
#include "snooze/SnoozeCounter.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SummaryStore.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace qv::testing {

// One database with its stores, a tracker and a rule engine over a given probe and clock: what the
// composition root builds for the monitoring loop.
struct LoopRig {
    LoopRig(const QString& dbPath, IPlatformProbe& probe, const IClock& clock)
    {
        Database = std::make_unique<AppDatabase>(dbPath);
        Database->Initialize();
        Database->Execute(QStringLiteral("DELETE FROM guard_group;")); // no starter rules
        Events = std::make_unique<ActivityEventStore>(*Database);
        Summaries = std::make_unique<SummaryStore>(*Database, *Events);
        Guard = std::make_unique<GuardStore>(*Database);
        Alerts = std::make_unique<AlertStore>(*Database);
        Snooze = std::make_unique<SnoozeCounter>(*Database, clock);
        Quiet = std::make_unique<QuietTime>(*Database);
        Tracker = std::make_unique<ActivityTracker>(*Database, *Events, *Summaries, *Guard, probe, &clock);
        Engine = std::make_unique<GuardEngine>(*Database, *Guard, *Alerts, *Events, *Snooze, *Quiet, clock, 0);
        Engine->Load(false);
    }

    // Every stored stretch as "start duration app|title state", in id order: the timeline as the
    // database holds it.
    QStringList Rows() const
    {
        const std::vector<QString> rows = Database->Query<QString>(
            QStringLiteral("SELECT id, start_ts, duration_sec, app, title, activity_state FROM activity_event "
                           "ORDER BY id;"),
            SqliteParams(), [](const SqliteStatement& row) {
                return QStringLiteral("%1 %2 %3 %4|%5 %6")
                    .arg(row.Int64(0))
                    .arg(row.Int64(1))
                    .arg(row.Int64(2))
                    .arg(row.Text(3), row.Text(4), row.Text(5));
            });
        return QStringList(rows.begin(), rows.end());
    }

    std::unique_ptr<AppDatabase> Database;
    std::unique_ptr<ActivityEventStore> Events;
    std::unique_ptr<SummaryStore> Summaries;
    std::unique_ptr<GuardStore> Guard;
    std::unique_ptr<AlertStore> Alerts;
    std::unique_ptr<SnoozeCounter> Snooze;
    std::unique_ptr<QuietTime> Quiet;
    std::unique_ptr<ActivityTracker> Tracker;
    std::unique_ptr<GuardEngine> Engine;
};

// The timer the host starts, fired by hand. Its state outlives the timer object, so a test can still
// fire a call that arrives after the host disposed the timer.
struct FakeTimerState {
    std::chrono::seconds Period {};
    std::function<void()> Callback;
    int Started = 0;
    bool Disposed = false;
    std::function<void()> OnDispose; // runs inside Dispose, on the disposing thread
    bool CanCallNow = false; // what CallNow answers; the test then fires the call by hand
    int CalledNow = 0;
};

class FakeTimer final : public IPollTimer {
public:
    explicit FakeTimer(std::shared_ptr<FakeTimerState> state)
        : m_state(std::move(state))
    {
    }
    void Dispose() override
    {
        if (!m_state->Disposed && m_state->OnDispose) {
            m_state->OnDispose();
        }
        m_state->Disposed = true;
    }
    bool CallNow() override
    {
        ++m_state->CalledNow;
        return m_state->CanCallNow;
    }

private:
    std::shared_ptr<FakeTimerState> m_state;
};

// The foreground hook, refused on request; its callback is called by hand as the platform would.
struct FakeHookState {
    std::optional<std::string> Refusal; // set: making the hook throws ForegroundHookRefused with it
    std::function<void()> OnChange;
    int Made = 0;
    bool Disposed = false;
    std::function<void()> OnDispose;
};

class FakeHook final : public IForegroundHook {
public:
    explicit FakeHook(std::shared_ptr<FakeHookState> state)
        : m_state(std::move(state))
    {
    }
    void Dispose() override
    {
        if (!m_state->Disposed && m_state->OnDispose) {
            m_state->OnDispose();
        }
        m_state->Disposed = true;
    }

private:
    std::shared_ptr<FakeHookState> m_state;
};

// The UI thread's queue: jobs are kept and run by the test on its own thread.
class UiQueue {
public:
    void Post(std::function<void()> job)
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    // Runs the queued jobs in order; answers how many ran.
    int RunAll()
    {
        int ran = 0;
        for (;;) {
            std::function<void()> job;
            {
                const std::lock_guard lock(m_mutex);
                if (m_jobs.empty()) {
                    return ran;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
            ++ran;
        }
    }
    std::size_t Pending()
    {
        const std::lock_guard lock(m_mutex);
        return m_jobs.size();
    }

private:
    std::mutex m_mutex; // guards m_jobs
    std::deque<std::function<void()>> m_jobs;
};

// Points the program's log at a fresh file for the life of the object.
class LogCapture {
public:
    LogCapture() { Log::WriteTo(m_dir.filePath(QStringLiteral("app.log"))); }
    ~LogCapture() { Log::WriteTo(QString()); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages of the ERROR entries (their first lines; an entry starts "yyyy-MM-dd HH:mm:ss ").
    QStringList Errors() const
    {
        QFile file(m_dir.filePath(QStringLiteral("app.log")));
        QStringList messages;
        if (!file.open(QIODevice::ReadOnly)) {
            return messages;
        }
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
            if (line.mid(20, 6) == QStringLiteral("ERROR ")) {
                messages << line.mid(26);
            }
        }
        return messages;
    }

private:
    QTemporaryDir m_dir;
};

// A monitoring host over a real database, tracker and rule engine, with a scripted probe, a manual
// clock, a hand-fired timer, a fake hook and a UI queue that the test runs. Ticks run on a private
// pool, which the test waits for.
class HostFixture : public StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        m_clock = std::make_unique<ManualClock>(TrackerFixture::Local(2024, 3, 12, 10, 0, 0), TrackerFixture::Berlin());
        m_rig.emplace(DbPath(), m_probe, *m_clock);
    }

    void TearDown() override
    {
        m_host.reset();
        m_pool.waitForDone();
        m_rig.reset();
        StorageFixture::TearDown();
    }

    // rig and probe: the fixture's own when null.
    MonitorHost& MakeHost(MonitorOptions options = {}, LoopRig* rig = nullptr, IPlatformProbe* probe = nullptr)
    {
        LoopRig& used = rig != nullptr ? *rig : *m_rig;
        m_host = std::make_unique<MonitorHost>(
            *used.Tracker, *used.Engine, probe != nullptr ? *probe : m_probe, std::move(options),
            [this](std::function<void()> job) { m_ui.Post(std::move(job)); },
            [this](std::function<void()> onChange) -> std::unique_ptr<IForegroundHook> {
                ++m_hook->Made;
                if (m_hook->Refusal) {
                    throw ForegroundHookRefused(*m_hook->Refusal);
                }
                m_hook->OnChange = std::move(onChange);
                return std::make_unique<FakeHook>(m_hook);
            },
            [this](std::chrono::seconds period, std::function<void()> callback) -> std::unique_ptr<IPollTimer> {
                ++m_timer->Started;
                m_timer->Period = period;
                m_timer->Callback = std::move(callback);
                return std::make_unique<FakeTimer>(m_timer);
            },
            &m_pool);
        m_host->SampleHandlers().Add([this](const ActivitySample& sample) { m_seen.push_back(sample); });
        return *m_host;
    }

    // Scripts the reading at the next clock second and lets the timer call once; the tick runs, then
    // the UI thread runs what it was sent.
    void TimerTickAt(std::int64_t secondsFromStart, const Reading& reading)
    {
        m_clock->setUtcNow(TrackerFixture::Local(2024, 3, 12, 10, 0, 0).addSecs(secondsFromStart));
        m_probe.Push(reading);
        FireTimer();
    }

    void FireTimer()
    {
        ASSERT_TRUE(m_timer->Callback) << "the timer was not started";
        m_timer->Callback();
        Settle();
    }

    // Waits for the ticks asked for so far, then runs the UI thread's queue.
    void Settle()
    {
        m_pool.waitForDone();
        m_ui.RunAll();
    }

    LogCapture m_log;
    std::unique_ptr<ManualClock> m_clock;
    ScriptedProbe m_probe;
    std::optional<LoopRig> m_rig;
    QThreadPool m_pool;
    UiQueue m_ui;
    std::shared_ptr<FakeTimerState> m_timer = std::make_shared<FakeTimerState>();
    std::shared_ptr<FakeHookState> m_hook = std::make_shared<FakeHookState>();
    std::vector<ActivitySample> m_seen; // what the UI thread's first handler saw
    std::unique_ptr<MonitorHost> m_host;
};

} // namespace qv::testing
