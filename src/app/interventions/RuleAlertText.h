#pragma once

#include "guard/GroupConfig.h"
#include "guard/RestrictBlock.h"
#include "guard/RuleEnums.h"

#include <QString>

namespace qv {

// The texts of a rule's block. Stateless.
class RuleAlertText {
public:
    // The seconds after which the engine asks again while a dismissed block's app stays in use.
    static constexpr int kStillInUseRetrySec = 15;

    RuleAlertText() = delete;

    // "blocked from the first minute", or "blocks after " and the allowance.
    static QString BlockTime(const GroupConfig& config);
    // Why the block came now; empty when there is nothing to say.
    static QString Trigger(RestrictReason reason, const GroupConfig& config);
    // The block time, the trigger when there is one, and the time used today, joined by "  ·  ".
    static QString DetailFor(const RestrictBlock& block);
};

} // namespace qv
