#pragma once

#include "IGuardActions.h"

namespace qv {

class GuardEngine;

// IGuardActions over the run's rule engine, which must outlive it.
class GuardActions final : public IGuardActions {
public:
    explicit GuardActions(GuardEngine& engine);

    std::optional<QDateTime> DisabledUntil() const override;
    bool PauseUsedToday() const override;
    void QuickDisable(int minutes) override;
    void CancelQuickDisable() override;
    void ContinueAfterWarning(qint64 groupId, PromptAnswer answer) override;
    void ContinueAfterRestrict(qint64 groupId, PromptAnswer answer) override;
    void RetryWarnSoon(qint64 groupId, int seconds) override;
    void RetryRestrictSoon(qint64 groupId, int seconds) override;
    std::vector<GroupStatus> GetStatus() override;

private:
    GuardEngine& m_engine;
};

} // namespace qv
