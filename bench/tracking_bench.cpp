// The cost of one tracker tick with a scripted probe against a real database holding 20 rules of 10
// members each: extending the open stretch (same title, and a new title of the same meaning), and the
// tick that closes a stretch and opens another.

#include "BenchRules.h"
#include "common/IPlatformProbe.h"
#include "common/ManualClock.h"
#include "monitoring/ActivityTracker.h"
#include "storage/ActivityEventStore.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SummaryStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

// Answers whatever window the benchmark put in front.
class FixedProbe final : public IPlatformProbe {
public:
    std::optional<ForegroundInfo> GetForeground() override { return Window; }
    TimeSpan GetInputIdleTime() override { return std::chrono::seconds(1); }
    bool IsSessionLocked() override { return false; }

    ForegroundInfo Window;
};

class TrackerRig {
public:
    TrackerRig()
        : m_database(QDir(m_folder.path()).filePath(QStringLiteral("data.db")))
        , m_clock(QDateTime(QDate(2024, 3, 12), QTime(6, 0), QTimeZone("Europe/Berlin")), QTimeZone("Europe/Berlin"))
    {
        m_database.Initialize();
        m_database.Execute(QStringLiteral("DELETE FROM guard_group;"));
        m_events = std::make_unique<ActivityEventStore>(m_database);
        m_summaries = std::make_unique<SummaryStore>(m_database, *m_events);
        m_guard = std::make_unique<GuardStore>(m_database);
        for (int rule = 0; rule < 20; ++rule) {
            GuardGroup group;
            group.Name = QStringLiteral("Rule ") + QString::number(rule);
            group.SortOrder = rule;
            group.Members = bench::MembersOfRule(rule);
            m_guard->SaveGroup(group);
        }
        m_tracker = std::make_unique<ActivityTracker>(m_database, *m_events, *m_summaries, *m_guard, m_probe, &m_clock);
    }

    void Front(const char* app, const QString& title)
    {
        m_probe.Window
            = ForegroundInfo { .WindowId = 1, .ProcessId = 2, .App = QString::fromLatin1(app), .Title = title };
    }

    // Four seconds on, one tick: the monitoring loop's usual period.
    void Tick()
    {
        m_clock.advance(std::chrono::seconds(4));
        benchmark::DoNotOptimize(m_tracker->Tick());
    }

    ~TrackerRig() { m_tracker->Flush(); }

private:
    QTemporaryDir m_folder;
    AppDatabase m_database;
    ManualClock m_clock;
    FixedProbe m_probe;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<SummaryStore> m_summaries;
    std::unique_ptr<GuardStore> m_guard;
    std::unique_ptr<ActivityTracker> m_tracker;
};

// 20,000 ticks of 4 s stay inside one usage day (06:00 to 04:13), so no roll-up falls into the figures.
constexpr int kIterations = 20'000;

void ExtendSameTitle(benchmark::State& state)
{
    TrackerRig rig;
    rig.Front("chrome.exe", QStringLiteral("Cute cats - YouTube - Google Chrome"));
    rig.Tick();
    for (auto _ : state) {
        rig.Tick();
    }
}
BENCHMARK(ExtendSameTitle)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

void ExtendNewTitleSameSite(benchmark::State& state)
{
    TrackerRig rig;
    const QString titles[] = { QStringLiteral("Cute cats - YouTube - Google Chrome"),
        QStringLiteral("Funny dogs - YouTube - Google Chrome") };
    rig.Front("chrome.exe", titles[0]);
    rig.Tick();
    int i = 0;
    for (auto _ : state) {
        rig.Front("chrome.exe", titles[++i % 2]);
        rig.Tick();
    }
}
BENCHMARK(ExtendNewTitleSameSite)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

void CloseAndOpen(benchmark::State& state)
{
    TrackerRig rig;
    const char* apps[] = { "notepad.exe", "Code.exe" };
    const QString title = QStringLiteral("notes.txt");
    int i = 0;
    rig.Front(apps[0], title);
    rig.Tick();
    for (auto _ : state) {
        rig.Front(apps[++i % 2], title);
        rig.Tick();
    }
}
BENCHMARK(CloseAndOpen)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

void CloseAndOpenOnSiteChange(benchmark::State& state)
{
    TrackerRig rig;
    const QString titles[]
        = { QStringLiteral("Cute cats - YouTube - Google Chrome"), QStringLiteral("Inbox - Gmail - Google Chrome") };
    int i = 0;
    rig.Front("chrome.exe", titles[0]);
    rig.Tick();
    for (auto _ : state) {
        rig.Front("chrome.exe", titles[++i % 2]);
        rig.Tick();
    }
}
BENCHMARK(CloseAndOpenOnSiteChange)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

} // namespace
