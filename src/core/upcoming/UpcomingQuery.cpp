#include "upcoming/UpcomingQuery.h"

#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "guard/GuardEngine.h"

namespace qv {

namespace {

std::optional<UpcomingEvent> EventOf(
    UpcomingSource source, const char* name, const std::optional<UpcomingMoment>& moment)
{
    if (!moment) {
        return std::nullopt;
    }
    return UpcomingEvent { .Source = source, .Name = QString::fromLatin1(name), .Moment = *moment };
}

} // namespace

UpcomingQuery::UpcomingQuery(
    GuardEngine& engine, const ContinuousUseMonitor& continuousUse, const DailyUsageTargetMonitor& daily)
    : m_engine(engine)
    , m_continuousUse(continuousUse)
    , m_daily(daily)
{
}

bool UpcomingQuery::Paused() const
{
    return m_engine.DisabledUntil().has_value();
}

std::vector<UpcomingEvent> UpcomingQuery::RuleUpcoming() const
{
    return Paused() ? std::vector<UpcomingEvent> {} : m_engine.GetUpcoming();
}

std::set<qint64> UpcomingQuery::BlockedRuleIds() const
{
    std::set<qint64> ids;
    if (Paused()) {
        return ids;
    }
    for (const GroupStatus& row : m_engine.GetStatus()) {
        if (row.IsBlocked && row.Group) {
            ids.insert(row.Group->Id);
        }
    }
    return ids;
}

std::optional<UpcomingEvent> UpcomingQuery::DailyLimit() const
{
    return Paused() ? std::nullopt : EventOf(UpcomingSource::DailyLimit, "Daily limit", m_daily.Upcoming());
}

std::optional<UpcomingEvent> UpcomingQuery::SessionLimit() const
{
    return Paused() ? std::nullopt : EventOf(UpcomingSource::SessionLimit, "Session limit", m_continuousUse.Upcoming());
}

std::optional<UpcomingEvent> UpcomingQuery::SessionNudge() const
{
    return Paused() ? std::nullopt : EventOf(UpcomingSource::SessionLimit, "Nudge", m_continuousUse.NudgeUpcoming());
}

std::optional<UpcomingEvent> UpcomingQuery::SessionBreak() const
{
    return Paused() ? std::nullopt : EventOf(UpcomingSource::SessionLimit, "Break", m_continuousUse.BreakUpcoming());
}

} // namespace qv
