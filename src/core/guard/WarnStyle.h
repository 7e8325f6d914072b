#pragma once

#include "storage/JsonTraits.h"

#include <QString>
#include <optional>

namespace qv {

// How a warning is shown. Stored by name.
enum class WarnStyle : int {
    Toast = 0,
    FullScreen = 1,
};

// The declared name, "Toast" or "FullScreen".
QString warnStyleName(WarnStyle style);
// A member name in any letter case, or its number as text; nothing for anything else.
std::optional<WarnStyle> parseWarnStyle(const QString& text);

template <> struct JsonEnumTraits<WarnStyle> {
    static constexpr bool isEnum = true;
    static constexpr int count = 2;
    static QString name(int index) { return warnStyleName(static_cast<WarnStyle>(index)); }
};

} // namespace qv
