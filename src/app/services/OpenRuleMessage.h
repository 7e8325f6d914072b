#pragma once

#include <QString>
#include <QtGlobal>

namespace qv {

// Asks the main window to open one rule group in the rule editor.
struct OpenRuleMessage {
    qint64 RuleId = 0; // id of the rule group to open

    bool operator==(const OpenRuleMessage&) const = default;

    // The printed form, e.g. "OpenRuleMessage { RuleId = 42 }".
    QString toString() const
    {
        return QStringLiteral("OpenRuleMessage { RuleId = ") + QString::number(RuleId) + QStringLiteral(" }");
    }
};

} // namespace qv
