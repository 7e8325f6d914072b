#include "reporting/CountedStretches.h"

#include "usage/UsageRules.h"

#include <algorithm>

namespace qv {

CountedStretches::CountedStretches(
    const std::vector<ActivityEvent>& events, const DayWindow& window, const UsageRules& rules)
    : m_events(&events)
    , m_window(window)
    , m_rules(&rules)
{
}

CountedStretches::Iterator::Iterator(const CountedStretches& owner, std::size_t position)
    : m_events(owner.m_events)
    , m_rules(owner.m_rules)
    , m_from(owner.m_window.StartTs)
    , m_to(std::min(owner.m_window.NowTs, owner.m_window.EndTs))
    , m_position(position)
{
    Settle();
}

void CountedStretches::Iterator::Settle()
{
    m_current.reset();
    const std::vector<ActivityEvent>& events = *m_events;
    for (; m_position < events.size(); ++m_position) {
        const ActivityEvent& e = events[m_position];
        const std::int64_t start = std::max(e.StartTs, m_from);
        const std::int64_t end = std::min(e.StartTs + e.DurationSec, m_to);
        if (end <= start) {
            continue;
        }
        std::optional<UsageAttribution> attribution = UsageAttribution::Of(e, *m_rules);
        if (!attribution) {
            continue;
        }
        m_current = UsageStretch { .Attribution = std::move(*attribution), .StartTs = start, .EndTs = end };
        return;
    }
}

std::vector<UsageStretch> CountedStretches::ToList() const
{
    std::vector<UsageStretch> list;
    for (const UsageStretch& stretch : *this) {
        list.push_back(stretch);
    }
    return list;
}

} // namespace qv
