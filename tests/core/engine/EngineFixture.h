#pragma once

#include "common/ActivitySample.h"
#include "common/ManualClock.h"
#include "core/stores/ScriptedTimeline.h"
#include "core/stores/StoresFixture.h"
#include "exclusions/QuietTime.h"
#include "guard/GuardEngine.h"
#include "snooze/SnoozeCounter.h"
#include "storage/ActivityEventStore.h"
#include "storage/AlertStore.h"
#include "storage/GuardStore.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::testing {

// A rule engine on simulated time over a fresh database. Samples come every 4 s; each one is also
// written to the timeline the way the tracker does (a stretch grows while app, title and state stay),
// so the engine counts the use from the store as in the program. Every event the engine raises is
// kept as a short line: "warn <group>@<used>", "block <group> <reason>@<used> snooze=<remaining>".
class EngineFixture : public StoresFixture {
protected:
    static constexpr int kTickSec = 4;
    static constexpr qint64 kOwnPid = 4242;

    void SetUp() override
    {
        StoresFixture::SetUp();
        m_clock = std::make_unique<ManualClock>(
            QDateTime(QDate(2024, 3, 11), QTime(10, 0), QTimeZone("Europe/Berlin")), QTimeZone("Europe/Berlin"));
        m_events = std::make_unique<ActivityEventStore>(Db());
        m_guard = std::make_unique<GuardStore>(Db());
        m_alerts = std::make_unique<AlertStore>(Db());
        m_snooze = std::make_unique<SnoozeCounter>(Db(), *m_clock);
        m_quiet = std::make_unique<QuietTime>(Db());
    }

    void TearDown() override
    {
        m_engine.reset();
        m_quiet.reset();
        m_snooze.reset();
        m_alerts.reset();
        m_guard.reset();
        m_events.reset();
        StoresFixture::TearDown();
    }

    // A group of one AppExact member; configure adjusts its config.
    qint64 AddGroup(const QString& name, const QString& app, const std::function<void(GroupConfig&)>& configure,
        bool enabled = true)
    {
        GuardGroup group { .Name = name, .Enabled = enabled, .SortOrder = int(m_groupIds.size()) };
        configure(group.Config);
        group.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = app });
        const qint64 id = m_guard->SaveGroup(group);
        m_groupIds.push_back(id);
        return id;
    }

    void EditGroup(qint64 id, const std::function<void(GuardGroup&)>& edit)
    {
        for (GuardGroup& group : m_guard->GetGroups()) {
            if (group.Id == id) {
                edit(group);
                m_guard->SaveGroup(group);
            }
        }
        Engine().Load(true);
    }

    GuardEngine& Engine()
    {
        if (!m_engine) {
            m_engine = std::make_unique<GuardEngine>(
                Db(), *m_guard, *m_alerts, *m_events, *m_snooze, *m_quiet, *m_clock, kOwnPid);
            m_subscriptions.push_back(m_engine->OverusedRaised.subscribeScoped([this](const OveruseWarning& w) {
                m_log.push_back(
                    "warn " + w.Group->Name.toStdString() + "@" + std::to_string(w.UsedSecToday) + OfferText(w.Snooze));
                m_lastWarning = w;
            }));
            m_subscriptions.push_back(m_engine->RestrictBlockRaised.subscribeScoped([this](const RestrictBlock& b) {
                m_log.push_back("block " + b.Group->Name.toStdString() + " "
                    + restrictReasonName(b.Reason).toStdString() + "@" + std::to_string(b.UsedSecToday)
                    + OfferText(b.Snooze));
                m_lastBlock = b;
            }));
            m_subscriptions.push_back(m_engine->StatsChanged.subscribeScoped([this] { ++m_statsChanged; }));
        }
        return *m_engine;
    }

    // One sample `step` seconds after the previous one, written to the timeline and judged.
    void Tick(const QString& app, ActivityState state = ActivityState::Active, int step = kTickSec, qint64 pid = 100)
    {
        Engine();
        m_clock->advance(std::chrono::seconds(step));
        Sample(app, state, pid);
    }

    // Samples every 4 s with the app in front for `seconds` of time; returns the events raised.
    std::vector<std::string> Use(const QString& app, int seconds, ActivityState state = ActivityState::Active)
    {
        const std::size_t before = m_log.size();
        for (int t = 0; t < seconds; t += kTickSec) {
            Tick(app, state);
        }
        return { m_log.begin() + std::ptrdiff_t(before), m_log.end() };
    }

    // A sample at the clock's current time.
    void Sample(const QString& app, ActivityState state = ActivityState::Active, qint64 pid = 100)
    {
        SampleStampedAt(m_clock->GetUtcNow(), app, state, pid);
    }

    // A sample carrying the given time, whatever the clock says now (e.g. one judged late).
    void SampleStampedAt(
        const QDateTime& stamp, const QString& app, ActivityState state = ActivityState::Active, qint64 pid = 100)
    {
        std::optional<ForegroundInfo> window;
        if (!app.isEmpty()) {
            window = ForegroundInfo { .WindowId = 1, .ProcessId = std::int32_t(pid), .App = app, .Title = app };
        }
        m_timeline.Write(*m_events, stamp.toSecsSinceEpoch(), app, state);
        Engine().OnSample(ActivitySample { .At = stamp, .Foreground = window, .State = state });
    }

    int Used(qint64 groupId)
    {
        for (const GroupStatus& row : Engine().GetStatus()) {
            if (row.Group->Id == groupId) {
                return row.UsedSecToday;
            }
        }
        return -1;
    }

    GroupStatus Status(qint64 groupId)
    {
        for (const GroupStatus& row : Engine().GetStatus()) {
            if (row.Group->Id == groupId) {
                return row;
            }
        }
        return {};
    }

    ManualClock& Clock() { return *m_clock; }
    ActivityEventStore& Store() { return *m_events; }
    GuardStore& Guard() { return *m_guard; }
    SnoozeCounter& Snooze() { return *m_snooze; }
    QuietTime& Quiet() { return *m_quiet; }
    std::vector<std::string>& Log() { return m_log; }
    int StatsChangedCount() const { return m_statsChanged; }

private:
    static std::string OfferText(const SnoozeOffer& offer)
    {
        return offer.Enabled ? " snooze=" + std::to_string(offer.Remaining) : std::string();
    }

    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<GuardStore> m_guard;
    std::unique_ptr<AlertStore> m_alerts;
    std::unique_ptr<SnoozeCounter> m_snooze;
    std::unique_ptr<QuietTime> m_quiet;
    std::unique_ptr<GuardEngine> m_engine;
    std::vector<Subscription> m_subscriptions;
    std::vector<qint64> m_groupIds;
    std::vector<std::string> m_log;
    ScriptedTimeline m_timeline { 30 };
    int m_statsChanged = 0;

protected:
    std::optional<OveruseWarning> m_lastWarning;
    std::optional<RestrictBlock> m_lastBlock;
};

} // namespace qv::testing
