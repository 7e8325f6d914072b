#include "reporting/SessionQuery.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "reporting/DayWindow.h"
#include "reporting/SessionBuilder.h"
#include "storage/GuardStore.h"
#include "storage/IActivityEventStore.h"

namespace qv {

SessionQuery::SessionQuery(IActivityEventStore& events, GuardStore& guards, const IClock& clock)
    : m_events(events)
    , m_guards(guards)
    , m_clock(clock)
    , m_today(events)
{
}

SessionDayReport SessionQuery::ForDay(std::optional<QDate> day)
{
    const QDate today = TimeProviderExtensions::Today(m_clock);
    const QDate asked = day && day->isValid() && *day < today ? *day : today;
    return SessionDayReport { .Sessions = BuildDay(asked, asked == today) };
}

std::vector<UseSession> SessionQuery::BuildDay(QDate day, bool isToday)
{
    const DayWindow window = DayWindow::For(day, m_clock);
    const std::vector<ActivityEvent> events
        = isToday ? m_today.Read(window) : m_events.GetOverlapping(window.StartTs, window.EndTs);
    return SessionBuilder::Build(events, window.StartTs, window.EndTs, window.NowTs, m_guards.RuleWebsites());
}

} // namespace qv
