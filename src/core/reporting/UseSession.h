#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// A stretch of time at the computer without a real break, labelled with the app or site that filled
// most of it. An immutable value.
struct UseSession {
    std::int64_t StartTs = 0; // Unix seconds: start of the first counted piece
    std::int64_t EndTs = 0; // Unix seconds: latest end of the counted pieces
    int ActiveSec = 0;
    int PassiveSec = 0;
    QString App; // raw process name of the dominant (app, site) pair
    std::optional<QString> Site; // that pair's site; none for a non-browser or a title without one
    bool IsOpen = false; // only the trailing session of today, while it still counts as running

    bool operator==(const UseSession&) const = default;

    // Seconds of use; gaps inside the session do not count.
    int DurationSec() const { return ActiveSec + PassiveSec; }
    QDateTime StartUtc() const;
    QDateTime EndUtc() const;
    // The site when there is one, else the app's friendly name.
    QString Label() const;
};

} // namespace qv
