#pragma once

#include <optional>

namespace qv {

struct SessionAlertConfig;

// What one locked lane of the continuous-use limit still allows.
struct SessionAlertLimit {
    bool CanDisable = true;
    // Largest threshold in minutes of unbroken use; none: unbounded.
    std::optional<int> MaxThresholdMin;

    // A lane that was on stays on and may only come sooner; one that was off binds nothing.
    static SessionAlertLimit From(const SessionAlertConfig& baseline);
    static const SessionAlertLimit& None();

    bool operator==(const SessionAlertLimit&) const = default;
};

} // namespace qv
