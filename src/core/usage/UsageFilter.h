#pragma once

namespace qv {

// The views of the usage screens.
enum class UsageFilter : int {
    All = 0,
    Websites = 1,
    Apps = 2,
    RuleApps = 3,
};

} // namespace qv
