#pragma once

#include "common/TimeSpan.h"

namespace qv {

// The first and last use of a usage day, both measured from the local midnight that begins the day's
// date, so use after midnight reads over 24 hours (01:30 the next night is 25 h 30 min).
struct UseSpan {
    TimeSpan First {};
    TimeSpan Last {};

    TimeSpan Length() const { return Last - First; }

    bool operator==(const UseSpan&) const = default;
};

} // namespace qv
