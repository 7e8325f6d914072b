#pragma once

#include <QString>

namespace qv {

// The rule engine reported changed statistics.
struct StatsChangedMessage {
    bool operator==(const StatsChangedMessage&) const = default;

    // The printed form: "StatsChangedMessage { }".
    QString toString() const { return QStringLiteral("StatsChangedMessage { }"); }
};

} // namespace qv
