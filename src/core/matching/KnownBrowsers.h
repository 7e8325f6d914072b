#pragma once

#include "common/PlatformNames.h"

#include <QStringList>
#include <QStringView>

namespace qv {

// The processes that are web browsers. Only these have web sites: every site rule, site attribution
// and site-based stretch identity applies to them alone.
class KnownBrowsers {
public:
    // Whether the process file name (e.g. "chrome.exe" or "firefox-esr", any letter case) is one of the
    // platform's browsers.
    static bool Contains(QStringView processName, Platform platform = PlatformNames::Current());
    // The platform's browser process names.
    static const QStringList& Names(Platform platform = PlatformNames::Current());
};

} // namespace qv
