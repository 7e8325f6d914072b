#pragma once

#include <QString>

namespace qv {

// The snooze that travels with a warning or a block to its prompt. An empty offer (not enabled, 0, 0)
// means no snooze. Equality compares the three stored members.
struct SnoozeOffer {
    bool Enabled = false;
    int Minutes = 0;
    int Remaining = 0; // snoozes left today

    // Derived: a snooze button is shown only then.
    bool Available() const { return Enabled && Remaining > 0; }

    bool operator==(const SnoozeOffer&) const = default;

    // "SnoozeOffer { Enabled = True, Minutes = 5, Remaining = 1, Available = True }"
    QString toString() const;
};

} // namespace qv
