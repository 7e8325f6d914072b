#include "services/ProtectionStatus.h"

#include "continuity/ContinuousUseMonitor.h"
#include "continuity/DailyUsageTargetMonitor.h"
#include "guard/GuardEngine.h"

#include <algorithm>

namespace qv {

ProtectionStatus::ProtectionStatus(GuardEngine& engine, ContinuousUseMonitor& continuousUse,
    DailyUsageTargetMonitor& dailyTarget, std::function<bool()> manualBlockShowing)
    : m_engine(engine)
    , m_continuousUse(continuousUse)
    , m_dailyTarget(dailyTarget)
    , m_manualBlockShowing(std::move(manualBlockShowing))
{
}

bool ProtectionStatus::IsAnyActive()
{
    const std::vector<GroupStatus> rules = m_engine.GetStatus();
    if (std::any_of(rules.cbegin(), rules.cend(), [](const GroupStatus& row) { return row.Group->Enabled; })) {
        return true;
    }
    return m_continuousUse.LimitEnabled() || m_dailyTarget.Enabled()
        || (m_manualBlockShowing && m_manualBlockShowing());
}

} // namespace qv
