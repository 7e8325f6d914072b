#pragma once

#include <QString>

namespace qv {

// The strength of an alert; higher is stronger.
enum class AlertRank : int {
    Notification = 0, // a toast
    FullScreenWarning = 1, // a full-screen warning page
    Restrict = 2, // a full-screen block page
};

QString alertRankName(AlertRank rank);

} // namespace qv
