#pragma once

#include "reporting/TodayEvents.h"
#include "services/IMemberUsageService.h"

namespace qv {

class GuardStore;
class IActivityEventStore;
class IClock;

// Member usage over the current usage day (05:00 to 05:00 in the clock's zone), from the logged opens
// and the day's events with the growing stretch carried on to now.
class MemberUsageService final : public IMemberUsageService {
public:
    // Everything given must outlive the service.
    MemberUsageService(GuardStore& store, IActivityEventStore& events, const IClock& clock);

    MemberUsageCalculator::Table ForGroup(const GuardGroup& group) override;

private:
    GuardStore& m_store;
    TodayEvents m_today;
    const IClock& m_clock;
};

} // namespace qv
