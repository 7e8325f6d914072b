#include "RuleAlertText.h"

#include "clashes/MergedAlert.h"
#include "common/StoredMinutes.h"
#include "reporting/Format.h"

#include <QStringList>

namespace qv {

QString RuleAlertText::BlockTime(const GroupConfig& config)
{
    if (config.RestrictAfterMinutes <= 0) {
        return QStringLiteral("blocked from the first minute");
    }
    return QStringLiteral("blocks after ")
        + Format::Duration(StoredMinutes::RestrictAfter.Seconds(config.RestrictAfterMinutes));
}

QString RuleAlertText::Trigger(RestrictReason reason, const GroupConfig& config)
{
    switch (reason) {
    case RestrictReason::AllowanceSpent:
        return config.RestrictAfterMinutes <= 0 ? QString() : QStringLiteral("allowance used up");
    case RestrictReason::StillInUse:
        return QStringLiteral("still in use ") + QString::number(kStillInUseRetrySec)
            + QStringLiteral("s after the last block");
    case RestrictReason::BypassOver:
        return QStringLiteral("emergency bypass over");
    }
    return {};
}

QString RuleAlertText::DetailFor(const RestrictBlock& block)
{
    const GroupConfig& config = block.Group->Config;
    QStringList parts { BlockTime(config) };
    const QString trigger = Trigger(block.Reason, config);
    if (!trigger.isEmpty()) {
        parts << trigger;
    }
    parts << Format::Duration(block.UsedSecToday) + QStringLiteral(" today");
    return parts.join(MergedAlert::kSeparator);
}

} // namespace qv
