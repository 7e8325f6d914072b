// A day of samples through the rule engine: 21,600 ticks 4 s apart against 20 rules, the window in
// front changing every few minutes between apps that some rules claim and apps that none do. Each
// sample is also written to the timeline as the tracker does, since the engine counts use from it.
#include "common/ActivitySample.h"
#include "common/ManualClock.h"
#include "exclusions/QuietTime.h"
#include "guard/GuardEngine.h"
#include "snooze/SnoozeCounter.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/AppFolders.h"
#include "storage/GuardStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

using namespace qv;

constexpr int kTicks = 21'600;
constexpr int kRules = 20;

struct Day {
    QTemporaryDir dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<ActivityEventStore> events;
    std::unique_ptr<GuardStore> guard;
    std::unique_ptr<AlertStore> alerts;
    std::unique_ptr<SnoozeCounter> snooze;
    std::unique_ptr<QuietTime> quiet;
    std::unique_ptr<GuardEngine> engine;
    std::optional<ActivityEvent> open;
    qint64 lastAt = 0;

    Day()
    {
        QDir(dir.path()).mkpath(QStringLiteral("r"));
        AppFolders::SetRootsForTesting({ dir.filePath(QStringLiteral("r")), dir.filePath(QStringLiteral("r")),
            dir.filePath(QStringLiteral("r")) });
        clock = std::make_unique<ManualClock>(
            QDateTime(QDate(2024, 3, 11), QTime(5, 0), QTimeZone("Europe/Berlin")), QTimeZone("Europe/Berlin"));
        db = std::make_unique<AppDatabase>(dir.filePath(QStringLiteral("data.db")));
        db->Initialize();
        events = std::make_unique<ActivityEventStore>(*db);
        events->KeepInMemoryFrom(clock->GetUtcNow().toSecsSinceEpoch());
        guard = std::make_unique<GuardStore>(*db);
        alerts = std::make_unique<AlertStore>(*db);
        snooze = std::make_unique<SnoozeCounter>(*db, *clock);
        quiet = std::make_unique<QuietTime>(*db);
        for (int r = 0; r < kRules; ++r) {
            GuardGroup group { .Name = QStringLiteral("Rule %1").arg(r), .SortOrder = r };
            group.Config.WarnEnabled = true;
            group.Config.SetWarnAfterMin(20 + r);
            group.Config.SetWarnRepeatMin(10);
            group.Config.WarnStyle = WarnStyle::Toast;
            group.Config.RestrictEnabled = r % 2 == 0;
            group.Config.RestrictAfterMinutes = 60 + r;
            group.Members.append(
                GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("app%1.exe").arg(r) });
            group.Members.append(
                GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("topic %1").arg(r) });
            group.Members.append(
                GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("site%1.com").arg(r) });
            guard->SaveGroup(group);
        }
        engine = std::make_unique<GuardEngine>(*db, *guard, *alerts, *events, *snooze, *quiet, *clock, 1);
        // The prompts are answered at once, as a user would.
        engine->RestrictBlockRaised.subscribe(
            [this](const RestrictBlock& b) { engine->ContinueAfterRestrict(b.Group->Id, PromptAnswer::Dismissed); });
    }

    ~Day() { AppFolders::ClearRootsForTesting(); }

    void Tick(int i)
    {
        clock->advance(std::chrono::seconds(4));
        const qint64 at = clock->GetUtcNow().toSecsSinceEpoch();
        const int window = (i / 45) % 30; // a new window every 3 minutes; 30 of them, 10 claimed by no rule
        const QString app = QStringLiteral("app%1.exe").arg(window);
        const QString title = QStringLiteral("Document %1 - topic %2").arg(window).arg((window + 3) % 30);
        if (open && open->App == app && at - lastAt <= 30) {
            open->DurationSec = std::int32_t(at - open->StartTs);
            events->Extend(open->Id, open->DurationSec);
        } else {
            if (open) {
                events->Close(open->Id, open->DurationSec);
            }
            open = ActivityEvent { .StartTs = at, .App = app, .Title = title };
            events->Open(*open);
        }
        lastAt = at;
        engine->OnSample(ActivitySample { .At = clock->GetUtcNow(),
            .Foreground = ForegroundInfo { .WindowId = 7, .ProcessId = 99, .App = app, .Title = title } });
    }
};

void BM_EngineDayOfSamples(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto day = std::make_unique<Day>();
        state.ResumeTiming();
        for (int i = 0; i < kTicks; ++i) {
            day->Tick(i);
        }
        state.PauseTiming();
        day.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
    // Seconds per sample.
    state.counters["per_sample"]
        = benchmark::Counter(kTicks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineDayOfSamples)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
