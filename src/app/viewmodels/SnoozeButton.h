#pragma once

#include "snooze/SnoozeOffer.h"

#include <QString>

namespace qv {

// The snooze button's two texts.
class SnoozeButton {
public:
    SnoozeButton() = delete;

    // "Snooze <minutes> min"
    static QString Label(const SnoozeOffer& offer);
    // "<remaining> left"
    static QString Tag(const SnoozeOffer& offer);
};

} // namespace qv
