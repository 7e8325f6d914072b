// The cost of the core's tick beside the X11 probe's own sample, measured in one run: the tracker with
// its timeline, the rule engine over 20 rules of 10 members and the continuous-use, daily-target and
// alarm monitors, on a real database in a temporary folder, fed by a scripted probe; and the probe's
// sample (lock state, foreground window, idle time) against a private Xvfb server.
//
// The tick's clock moves 4 s per tick (the default poll interval) on simulated time but reckons its
// local days in the machine's time zone, as the system clock does. "s_per_day" is the CPU time of a
// day of use at that interval (21,600 ticks).

#include "BenchRules.h"
#include "X11ProbeRig.h"
#include "alarms/AlarmList.h"
#include "alarms/AlarmMonitor.h"
#include "common/IClock.h"
#include "common/IPlatformProbe.h"
#include "common/SystemClock.h"
#include "continuity/ContinuousUseConfig.h"
#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "exclusions/QuietTime.h"
#include "guard/DailyUsageTargetConfig.h"
#include "guard/GuardEngine.h"
#include "monitoring/ActivityTracker.h"
#include "snooze/SnoozeCounter.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/GuardStore.h"
#include "storage/JsonSetting.h"
#include "storage/SettingKeys.h"
#include "storage/SummaryStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <mutex>

namespace {

using namespace qv;

constexpr int kPollSec = 4;
constexpr double kTicksPerDay = 86'400.0 / kPollSec;
// 20,000 ticks of 4 s from 06:00 stay inside one usage day, so no day roll falls into the figures.
constexpr int kTicks = 20'000;

// Simulated time that the benchmark moves on, in the machine's time zone read as the system clock reads
// it (so the tick pays what it pays for the zone in a real run).
class BenchClock final : public IClock {
public:
    explicit BenchClock(const QDateTime& start)
        : m_now(start)
    {
    }
    QDateTime GetUtcNow() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_now;
    }
    QTimeZone LocalTimeZone() const override { return SystemClock::Instance().LocalTimeZone(); }
    void Advance(int seconds)
    {
        const std::lock_guard lock(m_mutex);
        m_now = m_now.addSecs(seconds);
    }

private:
    mutable std::mutex m_mutex; // guards m_now
    QDateTime m_now;
};

// Answers whatever window the benchmark put in front; the user is active.
class FixedProbe final : public IPlatformProbe {
public:
    std::optional<ForegroundInfo> GetForeground() override { return Window; }
    TimeSpan GetInputIdleTime() override { return std::chrono::seconds(1); }
    bool IsSessionLocked() override { return false; }

    ForegroundInfo Window;
};

// The program's tick as the monitoring host runs it: the tracker samples, the engine judges the sample
// on the same thread and the three monitors are fed it (on the UI thread in the program; here in turn).
class CoreRig {
public:
    // extraMember: added to rule 3, e.g. a user's catastrophic title expression.
    explicit CoreRig(std::optional<GuardMember> extraMember = std::nullopt)
        : m_clock(QDateTime(QDate(2024, 3, 12), QTime(5, 0), Qt::UTC))
    {
        const QString root = m_folder.filePath(QStringLiteral("roots"));
        QDir().mkpath(root);
        AppFolders::SetRootsForTesting({ root, root, root });
        m_database = std::make_unique<AppDatabase>(m_folder.filePath(QStringLiteral("data.db")));
        m_database->Initialize();
        m_database->Execute(QStringLiteral("DELETE FROM guard_group;"));
        Configure();

        m_events = std::make_unique<ActivityEventStore>(*m_database);
        m_summaries = std::make_unique<SummaryStore>(*m_database, *m_events);
        m_guard = std::make_unique<GuardStore>(*m_database);
        m_alerts = std::make_unique<AlertStore>(*m_database);
        SaveRules(extraMember);
        m_snooze = std::make_unique<SnoozeCounter>(*m_database, m_clock);
        m_quiet = std::make_unique<QuietTime>(*m_database);
        m_tracker
            = std::make_unique<ActivityTracker>(*m_database, *m_events, *m_summaries, *m_guard, m_probe, &m_clock);
        m_engine = std::make_unique<GuardEngine>(
            *m_database, *m_guard, *m_alerts, *m_events, *m_snooze, *m_quiet, m_clock, /*ownProcessId=*/1);
        m_continuous = std::make_unique<ContinuousUseMonitor>(*m_database, *m_snooze, *m_quiet, m_clock);
        m_target
            = std::make_unique<DailyUsageTargetMonitor>(*m_database, *m_snooze, *m_quiet, m_clock, *m_events, *m_guard);
        m_alarms = std::make_unique<AlarmMonitor>(*m_database, *m_snooze, *m_quiet, m_clock, *m_events, *m_guard);
        m_sampled = m_tracker->Sampled.subscribeScoped([this](const ActivitySample& sample) {
            m_engine->OnSample(sample);
            m_continuous->OnSample(sample);
            m_target->OnSample(sample);
            m_alarms->OnSample(sample);
        });
    }

    ~CoreRig()
    {
        m_tracker->Flush();
        m_sampled = {};
        m_alarms.reset();
        m_target.reset();
        m_continuous.reset();
        m_engine.reset();
        m_tracker.reset();
        AppFolders::ClearRootsForTesting();
    }

    CoreRig(const CoreRig&) = delete;
    CoreRig& operator=(const CoreRig&) = delete;

    void Front(const char* app, const QString& title)
    {
        m_probe.Window
            = ForegroundInfo { .WindowId = 7, .ProcessId = 2, .App = QString::fromLatin1(app), .Title = title };
    }

    void Tick()
    {
        m_clock.Advance(kPollSec);
        benchmark::DoNotOptimize(m_tracker->Tick());
    }

private:
    // The continuous-use limit with both lanes, the daily target and an evening alarm, all on.
    void Configure()
    {
        ContinuousUseConfig continuous;
        continuous.Nudge.Enabled = true;
        continuous.FullScreen.Enabled = true;
        m_database->SetSetting(SettingKeys::ContinuousUseConfig, JsonSetting::Write(continuous));
        DailyUsageTargetConfig target;
        target.Enabled = true;
        m_database->SetSetting(SettingKeys::DailyUsageTarget, target.ToJson());
        AlarmList alarms;
        alarms.Alarms.append(AlarmConfig {});
        alarms.Alarms.front().Repeat = true;
        m_database->SetSetting(SettingKeys::Alarms, JsonSetting::Write(alarms));
    }

    // 20 rules, all on, each warning after 20 to 39 minutes and every 10 minutes after; rule 3 also
    // claims YouTube, the site the benchmarks mostly show. No block falls due within the day.
    void SaveRules(const std::optional<GuardMember>& extraMember)
    {
        for (int rule = 0; rule < 20; ++rule) {
            GuardGroup group;
            group.Name = QStringLiteral("Rule ") + QString::number(rule);
            group.SortOrder = rule;
            group.Members = bench::MembersOfRule(rule);
            if (rule == 3) {
                group.Members[8].Pattern = QStringLiteral("YouTube");
                if (extraMember) {
                    group.Members[9] = *extraMember;
                }
            }
            group.Config.WarnEnabled = true;
            group.Config.SetWarnAfterMin(20 + rule);
            group.Config.SetWarnRepeatMin(10);
            group.Config.WarnStyle = WarnStyle::Toast;
            m_guard->SaveGroup(group);
        }
    }

    QTemporaryDir m_folder;
    BenchClock m_clock;
    FixedProbe m_probe;
    std::unique_ptr<AppDatabase> m_database;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<SummaryStore> m_summaries;
    std::unique_ptr<GuardStore> m_guard;
    std::unique_ptr<AlertStore> m_alerts;
    std::unique_ptr<SnoozeCounter> m_snooze;
    std::unique_ptr<QuietTime> m_quiet;
    std::unique_ptr<ActivityTracker> m_tracker;
    std::unique_ptr<GuardEngine> m_engine;
    std::unique_ptr<ContinuousUseMonitor> m_continuous;
    std::unique_ptr<DailyUsageTargetMonitor> m_target;
    std::unique_ptr<AlarmMonitor> m_alarms;
    Subscription m_sampled;
};

void PerDay(benchmark::State& state)
{
    // CPU seconds per iteration, times the ticks of a day.
    state.counters["s_per_day"] = benchmark::Counter(
        1.0 / kTicksPerDay, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The probe's own sample, as the tracker takes it.
void ProbeSample(benchmark::State& state)
{
    qv::X11PlatformProbe* probe = bench::probeRig().probe.get();
    if (probe == nullptr) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        const bool locked = probe->IsSessionLocked();
        benchmark::DoNotOptimize(locked);
        auto foreground = probe->GetForeground();
        benchmark::DoNotOptimize(foreground);
        auto idle = probe->GetInputIdleTime();
        benchmark::DoNotOptimize(idle);
    }
    PerDay(state);
}
BENCHMARK(ProbeSample)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);

// The usual tick: the same page stays in front, claimed by one rule.
void CoreTick(benchmark::State& state)
{
    CoreRig rig;
    rig.Front("firefox.exe", QStringLiteral("Cute cats - YouTube - Mozilla Firefox"));
    rig.Tick();
    for (auto _ : state) {
        rig.Tick();
    }
    PerDay(state);
}
BENCHMARK(CoreTick)->Unit(benchmark::kMicrosecond)->Iterations(kTicks)->Repetitions(3);

// Another page of the same site stays in front: the stretch keeps its first title, so every tick
// compares a title that differs from it.
void CoreTickOnSecondPage(benchmark::State& state)
{
    CoreRig rig;
    rig.Front("firefox.exe", QStringLiteral("Cute cats - YouTube - Mozilla Firefox"));
    rig.Tick();
    rig.Front("firefox.exe", QStringLiteral("Funny dogs - YouTube - Mozilla Firefox"));
    for (auto _ : state) {
        rig.Tick();
    }
    PerDay(state);
}
BENCHMARK(CoreTickOnSecondPage)->Unit(benchmark::kMicrosecond)->Iterations(kTicks)->Repetitions(3);

// A rule holds a title expression with a nested quantifier that runs into the search time limit on the
// title in front.
void CoreTickCatastrophicPattern(benchmark::State& state)
{
    CoreRig rig(GuardMember { .MatchType = MatchType::TitleRegex, .Pattern = QStringLiteral("(a+)+$") });
    rig.Front("notepad.exe", QString(40, u'a') + u'!');
    rig.Tick();
    for (auto _ : state) {
        rig.Tick();
    }
    PerDay(state);
}
BENCHMARK(CoreTickCatastrophicPattern)->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(3);

} // namespace
