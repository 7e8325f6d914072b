#include "matching/KnownBrowsers.h"

#include "matching/TextCompare.h"

#include <algorithm>

namespace qv {

const QStringList& KnownBrowsers::Names()
{
    static const QStringList names {
        QStringLiteral("chrome.exe"),
        QStringLiteral("msedge.exe"),
        QStringLiteral("firefox.exe"),
        QStringLiteral("brave.exe"),
        QStringLiteral("opera.exe"),
        QStringLiteral("opera_gx.exe"),
        QStringLiteral("vivaldi.exe"),
        QStringLiteral("arc.exe"),
        QStringLiteral("zen.exe"),
        QStringLiteral("librewolf.exe"),
        QStringLiteral("waterfox.exe"),
        QStringLiteral("chromium.exe"),
        QStringLiteral("floorp.exe"),
        QStringLiteral("iexplore.exe"),
        QStringLiteral("thorium.exe"),
        QStringLiteral("comet.exe"),
        QStringLiteral("dia.exe"),
    };
    return names;
}

bool KnownBrowsers::Contains(QStringView processName)
{
    const QStringList& names = Names();
    return std::any_of(names.cbegin(), names.cend(),
        [processName](const QString& name) { return equalsIgnoringCase(name, processName); });
}

} // namespace qv
