#include "guard/GuardEngine.h"

#include "common/IClock.h"
#include "common/PendingActions.h"
#include "common/TimeProviderExtensions.h"
#include "common/WallClock.h"
#include "exclusions/QuietTime.h"
#include "monitoring/IdleThreshold.h"
#include "reporting/Format.h"
#include "storage/AlertStore.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"

#include <algorithm>

namespace qv {

GuardEngine::GuardEngine(AppDatabase& database, GuardStore& guardStore, AlertStore& alertStore,
    IActivityEventStore& events, SnoozeCounter& snooze, QuietTime& quiet, const IClock& clock, qint64 ownProcessId)
    : m_database(database)
    , m_guardStore(guardStore)
    , m_alertStore(alertStore)
    , m_snooze(snooze)
    , m_quiet(quiet)
    , m_clock(clock)
    , m_ownProcessId(ownProcessId)
    , m_ledger(snooze, guardStore, 120)
    , m_tally(events, clock)
    , m_counterLoader(guardStore)
{
    Load(false);
}

QString GuardEngine::ConfigKey(const GuardGroup& group)
{
    return group.Config.ToJson();
}

QString GuardEngine::EditKey(const GuardGroup& group)
{
    QStringList members;
    members.reserve(group.Members.size());
    for (const GuardMember& member : group.Members) {
        members.append(matchTypeName(member.MatchType) + QLatin1Char(':') + member.Pattern);
    }
    return (group.Enabled ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('|') + ConfigKey(group)
        + QLatin1Char('|') + members.join(QLatin1Char('\n'));
}

void GuardEngine::Load(bool reload)
{
    const std::lock_guard lock(m_mutex);
    const GroupList old = m_groups;
    m_ledger.SetGapSec(IdleThreshold::Load(m_database));

    GroupList groups;
    for (GuardGroup& group : m_guardStore.GetGroups()) {
        group.Config.FitRepeat(m_ledger.GapSec(), group.Config.TargetMinutes());
        groups.push_back(std::make_shared<const GuardGroup>(std::move(group)));
    }
    m_groups = std::move(groups);

    const QDateTime now = m_clock.GetUtcNow();
    RefreshUsed();
    RollDayIfNeeded(now);

    for (const LiveSession& session : m_ledger.SessionsLosingGroup(m_groups)) {
        m_ledger.Finish(session);
    }
    m_ledger.Rebind(m_groups);

    std::set<qint64> changedConfig;
    for (const auto& group : m_groups) {
        const auto before = std::find_if(old.cbegin(), old.cend(), [&](const auto& g) { return g->Id == group->Id; });
        if (before == old.cend() || ConfigKey(**before) != ConfigKey(*group)) {
            changedConfig.insert(group->Id);
        }
        if (reload && (before == old.cend() || EditKey(**before) != EditKey(*group))) {
            m_heldAfterEdit.insert_or_assign(group->Id, TimedHold(now, std::chrono::seconds(kEditHoldSec)));
        }
    }
    m_ledger.ResetThresholds(changedConfig);

    QList<GuardGroup> copies;
    copies.reserve(qsizetype(m_groups.size()));
    for (const auto& group : m_groups) {
        copies.append(*group);
    }
    m_matcher = GroupMatcher(std::move(copies));
    m_lastMatch.reset();
    ReloadCounters();
}

void GuardEngine::ReloadCounters()
{
    m_counters = m_counterLoader.Load(m_day);
    m_tally.Reset(m_day, m_groups);
}

void GuardEngine::RefreshUsed()
{
    std::vector<std::pair<qint64, int>> before;
    for (const LiveSession& session : m_ledger.Sessions()) {
        before.emplace_back(session.Group->Id, m_tally.UsedSec(session.Group->Id));
    }
    m_tally.Refresh();
    for (const auto& [id, used] : before) {
        if (LiveSession* session = m_ledger.Find(id)) {
            session->UsedSec += m_tally.UsedSec(id) - used;
        }
    }
}

void GuardEngine::RollDayIfNeeded(const QDateTime& now)
{
    const QDate today = TimeProviderExtensions::LocalDay(m_clock, now);
    if (today == m_day) {
        return;
    }
    for (const LiveSession& session : m_ledger.Sessions()) {
        m_ledger.Finish(session);
    }
    m_ledger.ClearSchedules();
    m_warnedToday.clear();
    m_blockedToday.clear();
    m_day = today;
    ReloadCounters();
}

bool GuardEngine::PausedAt(const QDateTime& time) const
{
    return m_pause && m_pause->Covers(time);
}

const GuardGroup* GuardEngine::FindGroup(qint64 id) const
{
    for (const auto& group : m_groups) {
        if (group->Id == id) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<const GuardGroup>> GuardEngine::MatchedGroups(const ForegroundInfo& window)
{
    if (!m_lastMatch || m_lastMatch->App != window.App || m_lastMatch->Title != window.Title) {
        std::vector<std::shared_ptr<const GuardGroup>> groups;
        const GuardGroup* first = m_matcher.Groups().constData();
        for (const GuardGroup* group : m_matcher.MatchAll(window.App, window.Title)) {
            groups.push_back(m_groups[std::size_t(group - first)]);
        }
        m_lastMatch = LastMatch { .App = window.App, .Title = window.Title, .Groups = std::move(groups) };
    }
    return m_lastMatch->Groups;
}

DayCounters& GuardEngine::CountersOf(qint64 id)
{
    return m_counters[id];
}

void GuardEngine::OnSample(const ActivitySample& sample)
{
    PendingActions pending;
    {
        const std::lock_guard lock(m_mutex);
        const bool quiet = m_quiet.Holds(sample);
        RefreshUsed();
        RollDayIfNeeded(m_clock.GetUtcNow());
        if (TimeProviderExtensions::LocalDay(m_clock, sample.At) == m_day) {
            const QDateTime& time = sample.At;
            const bool gap = m_lastSampleAt && m_lastSampleAt->secsTo(time) >= m_ledger.GapSec();
            m_lastSampleAt = time;

            const bool own = sample.Foreground && m_ownProcessId != 0 && sample.Foreground->ProcessId == m_ownProcessId;
            std::vector<std::shared_ptr<const GuardGroup>> matched;
            if (sample.Foreground && !own) {
                matched = MatchedGroups(*sample.Foreground);
            }
            std::set<qint64> present;
            if (!gap && sample.State != ActivityState::Idle) {
                for (const auto& group : matched) {
                    present.insert(group->Id);
                }
            }
            for (const LiveSession& session : m_ledger.DueToFinishAway(time, present)) {
                m_ledger.Finish(session);
                pending.raise(StatsChanged);
            }
            if (!matched.empty() && !PausedAt(time)) {
                for (const auto& group : matched) {
                    ProcessGroup(group, sample, *sample.Foreground, quiet, pending);
                }
            }
        }
    }
    pending.run();
}

void GuardEngine::ProcessGroup(const std::shared_ptr<const GuardGroup>& group, const ActivitySample& sample,
    const ForegroundInfo& window, bool quiet, PendingActions& pending)
{
    const bool idle = sample.State == ActivityState::Idle;
    if (LiveSession* session = m_ledger.Find(group->Id)) {
        if (!idle) {
            m_ledger.MarkInForeground(*session, window, sample.At);
        }
        CheckLimits(group, *session, sample.At, window, quiet, pending);
        return;
    }
    if (idle) {
        return;
    }
    OpenRecord row { .GroupId = group->Id,
        .Ts = sample.At.toSecsSinceEpoch(),
        .LocalDay = m_day,
        .Outcome = OpenOutcome::Opened,
        .Tier = 1,
        .Reason = LimitReason::None,
        .WaitSec = 0,
        .SessionSec = 86400,
        .UsedSec = 0,
        .Target = QString(window.App + QStringLiteral(" · ") + window.Title).left(kMaxTargetChars) };
    const qint64 openId = m_guardStore.LogOpen(row);
    ++CountersOf(group->Id).Opens;
    m_ledger.Start(group, window, sample.At, openId);
    pending.raise(StatsChanged);
}

void GuardEngine::CheckLimits(const std::shared_ptr<const GuardGroup>& group, LiveSession& session,
    const QDateTime& time, const ForegroundInfo& window, bool quiet, PendingActions& pending)
{
    const int used = m_tally.UsedSec(group->Id);
    const GroupConfig& config = group->Config;
    const auto held = m_heldAfterEdit.find(group->Id);
    if (held != m_heldAfterEdit.end() && held->second.Covers(time)) {
        m_ledger.AimWarning(*group, used);
    } else {
        const bool allowanceSpent = config.RestrictEnabled && qint64(used) >= qint64(config.RestrictAfterMinutes) * 60;
        if (!allowanceSpent) {
            if (auto warning = m_ledger.TryBuildWarning(group, used, window)) {
                if (quiet) {
                    m_ledger.RetryWarning(group->Id, used);
                } else {
                    m_warnedToday.insert(group->Id);
                    pending.raise(OverusedRaised, std::move(*warning));
                }
            }
        }
        if (auto block = m_ledger.TryBuildRestrictBlock(group, used, window, time)) {
            if (quiet && !m_ledger.RestrictHasLanded(group->Id)) {
                m_ledger.RetryRestrict(group->Id, used);
            } else {
                m_blockedToday.insert(group->Id);
                pending.raise(RestrictBlockRaised, std::move(*block));
            }
        }
    }
    m_ledger.PersistIfDue(session, time);
}

std::optional<QDateTime> GuardEngine::DisabledUntil() const
{
    const std::lock_guard lock(m_mutex);
    if (PausedAt(m_clock.GetUtcNow())) {
        return m_pause->Until();
    }
    return std::nullopt;
}

bool GuardEngine::PauseUsedToday() const
{
    // A pause logged on a later usage day (before the zone moved west) still counts for today.
    return WallClock::CountHolds(m_guardStore.LastPauseDay(), TimeProviderExtensions::Today(m_clock));
}

void GuardEngine::QuickDisable(int minutes)
{
    bool began = false;
    {
        const std::lock_guard lock(m_mutex);
        const QDateTime now = m_clock.GetUtcNow();
        // The row is logged on the engine's day, so that day must be today's before the check.
        RefreshUsed();
        RollDayIfNeeded(now);
        if (!WallClock::CountHolds(m_guardStore.LastPauseDay(), TimeProviderExtensions::LocalDay(m_clock, now))) {
            const int length = std::clamp(minutes, 1, 30);
            m_pause = TimedHold(now, std::chrono::minutes(length));
            OpenRecord row { .GroupId = std::nullopt,
                .Ts = now.toSecsSinceEpoch(),
                .LocalDay = m_day,
                .Outcome = OpenOutcome::QuickDisable,
                .Tier = 3,
                .Reason = LimitReason::None,
                .WaitSec = 0,
                .SessionSec = length * 60,
                .UsedSec = 0,
                .Target = QStringLiteral("") };
            m_guardStore.LogOpen(row);
            m_alertStore.Add(AlertRecord { .When = now,
                .Day = TimeProviderExtensions::LocalDay(m_clock, now),
                .Kind = AlertKind::Pause,
                .Source = QStringLiteral("All rules"),
                .Message = QStringLiteral("Paused for ") + Format::Duration(length * 60) });
            began = true;
        }
    }
    if (began) {
        StatsChanged.raise();
    }
}

void GuardEngine::CancelQuickDisable()
{
    {
        const std::lock_guard lock(m_mutex);
        m_pause.reset();
    }
    StatsChanged.raise();
}

void GuardEngine::ContinueAfterWarning(qint64 groupId, PromptAnswer answer)
{
    const std::lock_guard lock(m_mutex);
    if (!m_warnedToday.contains(groupId)) {
        return;
    }
    if (const GuardGroup* group = FindGroup(groupId)) {
        m_ledger.AnswerWarning(groupId, group->Config, m_tally.UsedSec(groupId), answer);
    }
}

void GuardEngine::ContinueAfterRestrict(qint64 groupId, PromptAnswer answer)
{
    PendingActions pending;
    {
        const std::lock_guard lock(m_mutex);
        const GuardGroup* group = FindGroup(groupId);
        if (group == nullptr || !m_blockedToday.contains(groupId)) {
            return;
        }
        const QDateTime now = m_clock.GetUtcNow();
        m_ledger.AnswerRestrict(groupId, group->Config, answer, now);
        if (answer == PromptAnswer::Dismissed) {
            OpenRecord row { .GroupId = groupId,
                .Ts = now.toSecsSinceEpoch(),
                .LocalDay = m_day,
                .Outcome = OpenOutcome::Skipped,
                .Tier = 4,
                .Reason = LimitReason::Blocked,
                .WaitSec = 0,
                .SessionSec = 0,
                .UsedSec = 0,
                .Target = QString(QStringLiteral("Restrict · ") + group->Name).left(kMaxTargetChars) };
            m_guardStore.LogOpen(row);
            ++CountersOf(groupId).Skips;
            pending.raise(StatsChanged);
        }
    }
    pending.run();
}

void GuardEngine::RetryWarnSoon(qint64 groupId, int seconds)
{
    const std::lock_guard lock(m_mutex);
    if (!m_warnedToday.contains(groupId)) {
        return;
    }
    const qint64 at = qint64(m_tally.UsedSec(groupId)) + seconds;
    m_ledger.RetryWarning(groupId, int(std::clamp<qint64>(at, 0, std::numeric_limits<int>::max())));
}

void GuardEngine::RetryRestrictSoon(qint64 groupId, int seconds)
{
    const std::lock_guard lock(m_mutex);
    if (!m_blockedToday.contains(groupId)) {
        return;
    }
    m_ledger.RetryRestrictAfter(groupId, seconds, m_clock.GetUtcNow());
}

std::vector<GroupStatus> GuardEngine::GetStatus()
{
    const std::lock_guard lock(m_mutex);
    RefreshUsed();
    RollDayIfNeeded(m_clock.GetUtcNow());
    std::vector<GroupStatus> rows;
    rows.reserve(m_groups.size());
    for (const auto& group : m_groups) {
        const auto counters = m_counters.find(group->Id);
        const DayCounters day = counters != m_counters.end() ? counters->second : DayCounters {};
        const int used = m_tally.UsedSec(group->Id);
        rows.push_back(GroupStatus { .Group = group,
            .OpensToday = day.Opens,
            .SkipsToday = day.Skips,
            .OverridesToday = day.Overrides,
            .UsedSecToday = used,
            .IsBlocked = group->Enabled && group->Config.RestrictEnabled
                && qint64(used) >= qint64(group->Config.RestrictAfterMinutes) * 60 });
    }
    return rows;
}

std::vector<UpcomingEvent> GuardEngine::GetUpcoming()
{
    const std::lock_guard lock(m_mutex);
    const QDateTime now = m_clock.GetUtcNow();
    RefreshUsed();
    RollDayIfNeeded(now);
    std::vector<UpcomingEvent> list;
    for (const auto& group : m_groups) {
        if (!group->Enabled) {
            continue;
        }
        // A group whose block is due now is blocked, not upcoming (NextMoment gives none).
        if (const auto moment = m_ledger.NextMoment(*group, m_tally.UsedSec(group->Id), now)) {
            list.push_back(UpcomingEvent {
                .Source = UpcomingSource::Rule, .Name = group->Name, .Moment = *moment, .RuleId = group->Id });
        }
    }
    return list;
}

} // namespace qv
