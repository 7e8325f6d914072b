#include "services/MemberUsageService.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "reporting/DayWindow.h"
#include "storage/GuardStore.h"

namespace qv {

MemberUsageService::MemberUsageService(GuardStore& store, IActivityEventStore& events, const IClock& clock)
    : m_store(store)
    , m_today(events)
    , m_clock(clock)
{
}

MemberUsageCalculator::Table MemberUsageService::ForGroup(const GuardGroup& group)
{
    const QDate day = TimeProviderExtensions::Today(m_clock);
    const MemberUsageCalculator::DayWindow window = MemberUsageCalculator::Window(day, m_clock.LocalTimeZone());
    const std::vector<OpenRecord> opens = m_store.GetOpens(window.FirstDay, window.LastDay);
    const std::vector<ActivityEvent> events = m_today.Read(DayWindow::For(day, m_clock));
    return MemberUsageCalculator::Compute(group, opens, events, window.From, window.To);
}

} // namespace qv
