#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace qv {

// Well-known site names as browsers show them in window titles ("YouTube", "Gmail"), each with the
// host of that service's web site (lower case, without "www."). Some names share a host ("X" and
// "Twitter"), and some hosts are subdomains of another listed host ("YouTube Music" of "YouTube",
// "Gmail" of "Google"), which site rules rely on: a rule for a host covers its subdomains.
class KnownSites {
public:
    struct Entry {
        QString Name;
        QString Host;
    };

    // The host of a display name (letter case ignored), or none when the name is not in the table.
    static std::optional<QString> HostOf(QStringView displayName);
    // The table in its fixed order.
    static const std::vector<Entry>& Table();
};

} // namespace qv
