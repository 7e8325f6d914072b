#include "HexBrushConverter.h"

#include "NotSupportedError.h"

#include <QString>

namespace qv {

HexBrushConverter::HexBrushConverter(QObject* parent)
    : QObject(parent)
{
}

QColor HexBrushConverter::convert(const QVariant& value) const
{
    const QColor transparent = QColor::fromRgba(kTransparent);
    if (value.metaType() != QMetaType::fromType<QString>()) {
        return transparent;
    }
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) {
        return transparent;
    }
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : transparent;
}

QVariant HexBrushConverter::ConvertBack(const QVariant&) const
{
    throw NotSupportedError("HexBrushConverter cannot convert back");
}

} // namespace qv
