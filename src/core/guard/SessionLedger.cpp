#include "guard/SessionLedger.h"

#include "snooze/SnoozeCounter.h"
#include "storage/GuardStore.h"

#include <algorithm>
#include <limits>

namespace qv {

namespace {

QString warnKey(qint64 id)
{
    return QStringLiteral("rule.") + QString::number(id) + QStringLiteral(".warn");
}
QString blockKey(qint64 id)
{
    return QStringLiteral("rule.") + QString::number(id) + QStringLiteral(".block");
}

bool hasEnabled(const std::vector<std::shared_ptr<const GuardGroup>>& groups, qint64 id)
{
    return std::any_of(groups.cbegin(), groups.cend(), [id](const auto& g) { return g->Id == id && g->Enabled; });
}

} // namespace

SessionLedger::SessionLedger(SnoozeCounter& snooze, GuardStore& store, int gapSec)
    : m_snooze(snooze)
    , m_store(store)
    , m_gapSec(gapSec)
{
}

int SessionLedger::FirstThresholdSec(const GroupConfig& config)
{
    return static_cast<int>(
        std::min<qint64>(qint64(std::max(config.WarnAfterMin(), 1)) * 60, std::numeric_limits<int>::max()));
}

WarnSchedule& SessionLedger::WarnFor(qint64 groupId)
{
    auto it = m_warn.find(groupId);
    if (it == m_warn.end()) {
        it = m_warn.emplace(groupId, WarnSchedule { .Key = warnKey(groupId) }).first;
    }
    return it->second;
}

RestrictSchedule& SessionLedger::RestrictFor(qint64 groupId)
{
    auto it = m_restrict.find(groupId);
    if (it == m_restrict.end()) {
        RestrictSchedule schedule;
        schedule.Key = blockKey(groupId);
        it = m_restrict.emplace(groupId, std::move(schedule)).first;
    }
    return it->second;
}

void SessionLedger::ClearSchedules()
{
    m_warn.clear();
    m_restrict.clear();
}

std::vector<LiveSession> SessionLedger::Sessions() const
{
    std::vector<LiveSession> list;
    list.reserve(m_sessions.size());
    for (const auto& entry : m_sessions) {
        list.push_back(entry.second);
    }
    return list;
}

LiveSession* SessionLedger::Find(qint64 groupId)
{
    const auto it = m_sessions.find(groupId);
    return it == m_sessions.end() ? nullptr : &it->second;
}

void SessionLedger::Start(
    std::shared_ptr<const GuardGroup> group, const ForegroundInfo&, const QDateTime& time, qint64 openId)
{
    const qint64 id = group->Id;
    m_sessions[id] = LiveSession { .Group = std::move(group), .OpenId = openId, .UsedSec = 0, .LastSeen = time };
}

void SessionLedger::MarkInForeground(LiveSession& session, const ForegroundInfo&, const QDateTime& time)
{
    session.LastSeen = time;
}

void SessionLedger::Write(const LiveSession& session)
{
    m_store.UpdateUsed(session.OpenId, std::max(0, session.UsedSec));
}

void SessionLedger::PersistIfDue(LiveSession& session, const QDateTime& now)
{
    if (!session.LastPersisted || session.LastPersisted->msecsTo(now) > kPersistEverySec * 1000) {
        Write(session);
        session.LastPersisted = now;
    }
}

std::vector<LiveSession> SessionLedger::DueToFinishAway(const QDateTime& now, const std::set<qint64>& present) const
{
    std::vector<LiveSession> due;
    for (const auto& [id, session] : m_sessions) {
        if (!present.contains(id) && session.LastSeen.msecsTo(now) >= qint64(m_gapSec) * 1000) {
            due.push_back(session);
        }
    }
    return due;
}

void SessionLedger::Finish(const LiveSession& session)
{
    const auto it = m_sessions.find(session.Group->Id);
    if (it == m_sessions.end()) {
        return;
    }
    const LiveSession last = it->second;
    m_sessions.erase(it);
    Write(last);
}

std::optional<OveruseWarning> SessionLedger::TryBuildWarning(
    const std::shared_ptr<const GuardGroup>& group, int used, const ForegroundInfo& foreground)
{
    const auto offer = WarnFor(group->Id).TryFire(group->Config, used, FirstThresholdSec(group->Config), m_snooze);
    if (!offer) {
        return std::nullopt;
    }
    return OveruseWarning { .Group = group, .UsedSecToday = used, .Target = foreground, .Snooze = *offer };
}

void SessionLedger::AnswerWarning(qint64 groupId, const GroupConfig& config, int used, PromptAnswer answer)
{
    WarnFor(groupId).Answer(config, used, answer, m_snooze);
}

void SessionLedger::RetryWarning(qint64 groupId, int used)
{
    WarnFor(groupId).AimAt(used);
}

void SessionLedger::AimWarning(const GuardGroup& group, int used)
{
    WarnFor(group.Id).Aim(group.Config, used, FirstThresholdSec(group.Config));
}

std::optional<RestrictBlock> SessionLedger::TryBuildRestrictBlock(
    const std::shared_ptr<const GuardGroup>& group, int used, const ForegroundInfo& foreground, const QDateTime& now)
{
    RestrictSchedule& schedule = RestrictFor(group->Id);
    if (!schedule.TryFire(group->Config, used, now)) {
        return std::nullopt;
    }
    return RestrictBlock { .Group = group,
        .UsedSecToday = used,
        .Target = foreground,
        .Reason = schedule.Reason,
        .Snooze = schedule.Offer(group->Config, m_snooze) };
}

void SessionLedger::AnswerRestrict(qint64 groupId, const GroupConfig& config, PromptAnswer answer, const QDateTime& now)
{
    RestrictFor(groupId).Answer(config, answer, m_snooze, now);
}

void SessionLedger::RetryRestrict(qint64 groupId, int used)
{
    RestrictFor(groupId).RetryAt(used);
}

void SessionLedger::RetryRestrictAfter(qint64 groupId, int seconds, const QDateTime& now)
{
    RestrictFor(groupId).RetryAfter(seconds, now);
}

bool SessionLedger::RestrictHasLanded(qint64 groupId)
{
    return RestrictFor(groupId).Landed;
}

bool SessionLedger::IsBlockPutOff(qint64 groupId)
{
    return RestrictFor(groupId).IsPutOff();
}

void SessionLedger::ResetThresholds(const std::set<qint64>& groupIds)
{
    for (const qint64 id : groupIds) {
        if (const auto it = m_warn.find(id); it != m_warn.end()) {
            it->second.Unaim();
        }
        if (const auto it = m_restrict.find(id); it != m_restrict.end()) {
            it->second.Reset();
        }
    }
}

std::vector<LiveSession> SessionLedger::SessionsLosingGroup(
    const std::vector<std::shared_ptr<const GuardGroup>>& groups) const
{
    std::vector<LiveSession> losing;
    for (const auto& [id, session] : m_sessions) {
        if (!hasEnabled(groups, id)) {
            losing.push_back(session);
        }
    }
    return losing;
}

void SessionLedger::Rebind(const std::vector<std::shared_ptr<const GuardGroup>>& groups)
{
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (!hasEnabled(groups, it->first)) {
            it = m_sessions.erase(it);
            continue;
        }
        for (const auto& group : groups) {
            if (group->Id == it->first) {
                it->second.Group = group;
                break;
            }
        }
        ++it;
    }
}

std::optional<UpcomingMoment> SessionLedger::NextMoment(const GuardGroup& group, int used, const QDateTime& now) const
{
    const GroupConfig& config = group.Config;
    const auto warnIt = m_warn.find(group.Id);
    const WarnSchedule warn = warnIt != m_warn.end() ? warnIt->second : WarnSchedule {};
    const auto blockIt = m_restrict.find(group.Id);
    const RestrictSchedule block = blockIt != m_restrict.end() ? blockIt->second : RestrictSchedule {};

    return block.NextMoment(config, warn.UpcomingAt(config, used, FirstThresholdSec(config)), used, now);
}

} // namespace qv
