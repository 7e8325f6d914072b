#pragma once

#include <QString>

namespace qv {

// A pending change was committed into the settings-lock baseline, or the lock was reset.
struct SettingsLockChangedMessage {
    bool operator==(const SettingsLockChangedMessage&) const = default;

    // The printed form: "SettingsLockChangedMessage { }".
    QString toString() const { return QStringLiteral("SettingsLockChangedMessage { }"); }
};

} // namespace qv
