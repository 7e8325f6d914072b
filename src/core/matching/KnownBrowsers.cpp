#include "matching/KnownBrowsers.h"

#include "matching/TextCompare.h"

#include <algorithm>

namespace qv {

const QStringList& KnownBrowsers::Names(Platform platform)
{
    return PlatformNames::Browsers(platform);
}

bool KnownBrowsers::Contains(QStringView processName, Platform platform)
{
    const QStringList& names = Names(platform);
    return std::any_of(names.cbegin(), names.cend(),
        [processName](const QString& name) { return equalsIgnoringCase(name, processName); });
}

} // namespace qv
