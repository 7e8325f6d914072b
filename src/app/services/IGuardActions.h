#pragma once

#include "guard/GroupStatus.h"
#include "guard/RuleEnums.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace qv {

// The thin front of the rule engine for the main window, the settings page, the tray and the
// intervention coordinator: the daily pause, today's status of the rules, and the answers and retries
// of rule prompts. Each operation is the rule engine's operation of the same name.
class IGuardActions {
public:
    virtual ~IGuardActions() = default;

    // The end of the daily pause while it lasts; none when no pause is set or its end has passed.
    virtual std::optional<QDateTime> DisabledUntil() const = 0;
    // Whether today's pause was taken.
    virtual bool PauseUsedToday() const = 0;
    // Pauses all rules for 1..30 minutes, once a usage day.
    virtual void QuickDisable(int minutes) = 0;
    // Ends the pause; the engine then announces its changed stats.
    virtual void CancelQuickDisable() = 0;

    virtual void ContinueAfterWarning(qint64 groupId, PromptAnswer answer) = 0;
    virtual void ContinueAfterRestrict(qint64 groupId, PromptAnswer answer) = 0;
    virtual void RetryWarnSoon(qint64 groupId, int seconds) = 0;
    virtual void RetryRestrictSoon(qint64 groupId, int seconds) = 0;

    // Today's status of every rule group.
    virtual std::vector<GroupStatus> GetStatus() = 0;

protected:
    IGuardActions() = default;
    IGuardActions(const IGuardActions&) = default;
    IGuardActions& operator=(const IGuardActions&) = default;
};

} // namespace qv
