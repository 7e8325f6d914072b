#include "guard/WarnStyle.h"

namespace qv {

QString warnStyleName(WarnStyle style)
{
    switch (style) {
    case WarnStyle::Toast:
        return QStringLiteral("Toast");
    case WarnStyle::FullScreen:
        return QStringLiteral("FullScreen");
    }
    return QString::number(static_cast<int>(style));
}

std::optional<WarnStyle> parseWarnStyle(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const auto style : { WarnStyle::Toast, WarnStyle::FullScreen }) {
        if (trimmed.compare(warnStyleName(style), Qt::CaseInsensitive) == 0) {
            return style;
        }
    }
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (ok && (number == 0 || number == 1)) {
        return static_cast<WarnStyle>(number);
    }
    return std::nullopt;
}

} // namespace qv
