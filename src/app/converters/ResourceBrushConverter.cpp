#include "ResourceBrushConverter.h"

#include "NotSupportedError.h"
#include "theme/ChartRender.h"

#include <QString>

namespace qv {

ResourceBrushConverter::ResourceBrushConverter(QObject* parent)
    : QObject(parent)
{
}

QColor ResourceBrushConverter::convert(const QVariant& value) const
{
    if (value.metaType() != QMetaType::fromType<QString>()) {
        return QColor::fromRgba(ChartRender::FallbackColor);
    }
    return ChartRender::Brush(value.toString());
}

QVariant ResourceBrushConverter::ConvertBack(const QVariant&) const
{
    throw NotSupportedError("ResourceBrushConverter cannot convert back");
}

} // namespace qv
