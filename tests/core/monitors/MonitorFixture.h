#pragma once

#include "common/ActivitySample.h"
#include "common/ManualClock.h"
#include "core/stores/ScriptedTimeline.h"
#include "core/stores/StoresFixture.h"
#include "exclusions/QuietTime.h"
#include "snooze/SnoozeCounter.h"
#include "storage/ActivityEventStore.h"
#include "storage/GuardStore.h"
#include "storage/JsonSetting.h"
#include "upcoming/UpcomingMoment.h"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qv {

inline void PrintTo(const UpcomingMoment& moment, std::ostream* os)
{
    *os << moment.toString().toStdString();
}

} // namespace qv

namespace qv::testing {

// The shared parts of a monitor on simulated time over a fresh database: a clock standing still in
// Europe/Berlin, the snooze counter, quiet time (its starter list excludes "Zoom.exe") and the stores
// that the usage history reads. Tick() moves the clock on, writes the sample to the timeline the way
// the tracker does (one stretch grows while app and state stay and samples are at most 120 s apart)
// and hands the sample to the monitor under test through `Feed`.
class MonitorFixture : public StoresFixture {
protected:
    static constexpr std::int64_t kWindow = 77;

    void SetUp() override
    {
        StoresFixture::SetUp();
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2024, 3, 11), QTime(10, 0), Berlin()), Berlin());
        m_events = std::make_unique<ActivityEventStore>(Db());
        m_guards = std::make_unique<GuardStore>(Db());
        m_snooze = std::make_unique<SnoozeCounter>(Db(), *m_clock);
        m_quiet = std::make_unique<QuietTime>(Db());
    }

    void TearDown() override
    {
        Feed = nullptr;
        m_quiet.reset();
        m_snooze.reset();
        m_guards.reset();
        m_events.reset();
        StoresFixture::TearDown();
    }

    static QTimeZone Berlin() { return QTimeZone("Europe/Berlin"); }

    ManualClock& Clock() { return *m_clock; }
    ActivityEventStore& Events() { return *m_events; }
    GuardStore& Guards() { return *m_guards; }
    SnoozeCounter& Snooze() { return *m_snooze; }
    QuietTime& Quiet() { return *m_quiet; }

    template <class T> void Save(const QString& key, const T& record)
    {
        Db().SetSetting(key, JsonSetting::Write(record));
    }

    void SetLocal(QDate date, QTime time) { m_clock->setUtcNow(QDateTime(date, time, Berlin())); }
    QDateTime Now() const { return m_clock->GetUtcNow(); }

    // One sample `step` seconds after the previous one.
    void Tick(int step, ActivityState state = ActivityState::Active, int inputIdleSec = 0,
        const QString& app = QStringLiteral("code.exe"))
    {
        m_clock->advance(std::chrono::seconds(step));
        SampleNow(state, inputIdleSec, app);
    }

    // Active samples every `step` seconds for `seconds` of time.
    void Use(int seconds, int step = 10)
    {
        for (int t = 0; t < seconds; t += step) {
            Tick(step);
        }
    }

    void SampleNow(ActivityState state = ActivityState::Active, int inputIdleSec = 0,
        const QString& app = QStringLiteral("code.exe"))
    {
        const QDateTime now = m_clock->GetUtcNow();
        m_timeline.Write(*m_events, now.toSecsSinceEpoch(), app, state);
        const ActivitySample sample { .At = now,
            .Foreground = ForegroundInfo { .WindowId = kWindow, .ProcessId = 10, .App = app, .Title = app },
            .State = state,
            .InputIdle = std::chrono::seconds(inputIdleSec) };
        if (Feed) {
            Feed(sample);
        }
    }

    // A finished stretch of use in the timeline, without samples (e.g. earlier in the day).
    void StoreUse(std::int64_t start, int seconds, const QString& app = QStringLiteral("old.exe"))
    {
        ActivityEvent event { .StartTs = start, .DurationSec = seconds, .App = app, .Title = app };
        const std::int64_t id = m_events->Open(event);
        m_events->Close(id, seconds);
    }

    std::function<void(const ActivitySample&)> Feed;

private:
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<GuardStore> m_guards;
    std::unique_ptr<SnoozeCounter> m_snooze;
    std::unique_ptr<QuietTime> m_quiet;
    ScriptedTimeline m_timeline { 120 };
};

} // namespace qv::testing
