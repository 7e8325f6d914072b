#include "AspectRatioConverter.h"

#include "NotSupportedError.h"

namespace qv {

AspectRatioConverter::AspectRatioConverter(double ratio, QObject* parent)
    : QObject(parent)
    , m_ratio(ratio)
{
}

AspectRatioConverter* AspectRatioConverter::create(QQmlEngine*, QJSEngine*)
{
    return new AspectRatioConverter(kSharedRatio);
}

double AspectRatioConverter::convert(const QVariant& value) const
{
    // Only a double counts: QML numbers arrive as doubles, text and integers of other sources do not.
    if (value.metaType() != QMetaType::fromType<double>()) {
        return 0;
    }
    const double number = value.toDouble();
    return number > 0 ? number * m_ratio : 0; // NaN fails the comparison too
}

QVariant AspectRatioConverter::ConvertBack(const QVariant&) const
{
    throw NotSupportedError("AspectRatioConverter cannot convert back");
}

} // namespace qv
