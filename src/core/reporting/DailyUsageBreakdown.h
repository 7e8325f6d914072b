#pragma once

#include "reporting/DailyUsage.h"
#include "reporting/TodayEvents.h"

#include <QDate>

namespace qv {

class GuardStore;
class IActivityEventStore;
class IClock;

// The apps and web sites used on a usage day, most used first, by raw process name and by the site a
// browser title shows, without the rules' attribution: what the rule editor offers to add. Keeps no
// state of its own; any thread may call (the stores and the clock are thread-safe).
class DailyUsageBreakdown {
public:
    DailyUsageBreakdown(IActivityEventStore& events, GuardStore& guards, const IClock& clock);

    // The day's apps (process names compared ignoring case, written as first met) and sites (one
    // entry per site and browser), each cut to the limit; a limit of 0 or less cuts nothing. Today's
    // growing stretch counts up to now.
    DailyUsage ForDay(QDate day, int limit);

private:
    IActivityEventStore& m_events;
    GuardStore& m_guards;
    const IClock& m_clock;
    TodayEvents m_today;
};

} // namespace qv
