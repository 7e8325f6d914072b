#pragma once

#include <QString>

namespace qv {

// Asks the main window to show a page.
struct NavigateMessage {
    QString Page; // key of the page to show, e.g. "home" or "blockscreen"

    bool operator==(const NavigateMessage&) const = default;

    // The printed form, e.g. "NavigateMessage { Page = home }".
    QString toString() const { return QStringLiteral("NavigateMessage { Page = ") + Page + QStringLiteral(" }"); }
};

} // namespace qv
