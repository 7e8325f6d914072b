#pragma once

#include "usage/UsageKind.h"

#include <QString>

namespace qv {

// The key under which the reports add up seconds: an app under its friendly name, a web site, or the
// other pages of one browser. Equality compares the name ordinally (letter case counts).
struct UsageItem {
    UsageKind Kind = UsageKind::App;
    QString Name;

    bool operator==(const UsageItem&) const = default;

    // "UsageItem { Kind = App, Name = Chrome }"
    QString toString() const;
};

} // namespace qv
