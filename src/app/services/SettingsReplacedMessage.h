#pragma once

#include <QString>

namespace qv {

// A recipe rewrote settings; pages that show them reload.
struct SettingsReplacedMessage {
    bool operator==(const SettingsReplacedMessage&) const = default;

    // The printed form: "SettingsReplacedMessage { }".
    QString toString() const { return QStringLiteral("SettingsReplacedMessage { }"); }
};

} // namespace qv
