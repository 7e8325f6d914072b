#pragma once

#include "upcoming/UpcomingEvent.h"

#include <QtGlobal>
#include <optional>
#include <set>
#include <vector>

namespace qv {

class ContinuousUseMonitor;
class DailyUsageTargetMonitor;
class GuardEngine;

// The one entry the screens ask what comes next: the rules' next warnings and blocks, the rules blocked
// now, and the next thresholds of the daily target and the continuous-use limit. Everything answers
// empty while the rules are paused (the once-a-day pause also silences the two monitors' entries).
class UpcomingQuery {
public:
    UpcomingQuery(GuardEngine& engine, const ContinuousUseMonitor& continuousUse, const DailyUsageTargetMonitor& daily);

    std::vector<UpcomingEvent> RuleUpcoming() const;
    std::set<qint64> BlockedRuleIds() const;
    std::optional<UpcomingEvent> DailyLimit() const;
    std::optional<UpcomingEvent> SessionLimit() const;
    std::optional<UpcomingEvent> SessionNudge() const;
    std::optional<UpcomingEvent> SessionBreak() const;

private:
    bool Paused() const;

    GuardEngine& m_engine;
    const ContinuousUseMonitor& m_continuousUse;
    const DailyUsageTargetMonitor& m_daily;
};

} // namespace qv
