#pragma once

#include <QStringList>
#include <QStringView>

namespace qv {

// The processes that are web browsers. Only these have web sites: every site rule, site attribution
// and site-based stretch identity applies to them alone.
class KnownBrowsers {
public:
    // Whether the process file name (e.g. "chrome.exe", any letter case) is a browser.
    static bool Contains(QStringView processName);
    // The browser process names.
    static const QStringList& Names();
};

} // namespace qv
