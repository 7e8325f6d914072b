#pragma once

#include <QString>
#include <optional>

namespace qv {

// One entry of the day's app or site list that the rule editor offers: an app by its raw process name
// without a site, or a site with the friendly name of the browser it was seen in. An immutable value.
struct AppUsageRow {
    QString App;
    std::optional<QString> Site;

    bool operator==(const AppUsageRow&) const = default;

    // "AppUsageRow { App = Chrome, Site = github.com }"
    QString toString() const;
};

} // namespace qv
