#pragma once

#include <QString>

namespace qv {

// A setting was changed through the settings service, or the settings lock was lifted.
struct SettingsChangedMessage {
    bool operator==(const SettingsChangedMessage&) const = default;

    // The printed form: "SettingsChangedMessage { }".
    QString toString() const { return QStringLiteral("SettingsChangedMessage { }"); }
};

} // namespace qv
