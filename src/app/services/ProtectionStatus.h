#pragma once

#include "services/IProtectionStatus.h"

#include <functional>

namespace qv {

class ContinuousUseMonitor;
class DailyUsageTargetMonitor;
class GuardEngine;

// Any protection is active when, tested in this order, a rule group is enabled, the continuous-use
// limit is on, the daily target is on, or a manual block is showing. UI thread.
class ProtectionStatus final : public IProtectionStatus {
public:
    // manualBlockShowing: whether the manual block service has a block on screen. Everything given must
    // outlive the status.
    ProtectionStatus(GuardEngine& engine, ContinuousUseMonitor& continuousUse, DailyUsageTargetMonitor& dailyTarget,
        std::function<bool()> manualBlockShowing);

    bool IsAnyActive() override;

private:
    GuardEngine& m_engine;
    ContinuousUseMonitor& m_continuousUse;
    DailyUsageTargetMonitor& m_dailyTarget;
    std::function<bool()> m_manualBlockShowing;
};

} // namespace qv
