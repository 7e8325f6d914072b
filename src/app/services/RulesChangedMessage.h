#pragma once

#include <QString>

namespace qv {

// A rule group was saved or deleted.
struct RulesChangedMessage {
    bool operator==(const RulesChangedMessage&) const = default;

    // The printed form: "RulesChangedMessage { }".
    QString toString() const { return QStringLiteral("RulesChangedMessage { }"); }
};

} // namespace qv
