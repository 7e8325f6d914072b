#pragma once

#include "reporting/ISessionQuery.h"
#include "reporting/TodayEvents.h"
#include "reporting/UseSession.h"

#include <QDate>
#include <vector>

namespace qv {

class GuardStore;
class IActivityEventStore;
class IClock;

// The sessions of a usage day from the stored timeline; today's growing stretch counts up to now.
// Keeps no state of its own; any thread may call (the stores and the clock are thread-safe).
class SessionQuery final : public ISessionQuery {
public:
    SessionQuery(IActivityEventStore& events, GuardStore& guards, const IClock& clock);

    SessionDayReport ForDay(std::optional<QDate> day) override;

    std::vector<UseSession> BuildDay(QDate day, bool isToday);

private:
    IActivityEventStore& m_events;
    GuardStore& m_guards;
    const IClock& m_clock;
    TodayEvents m_today;
};

} // namespace qv
