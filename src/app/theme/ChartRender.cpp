#include "ChartRender.h"

#include "Theme.h"

namespace qv {

QColor ChartRender::Brush(const QObject* control, const QString& key)
{
    const Theme* theme = Theme::instance();
    const QColor color = theme->lookup(key, theme->effectiveVariant(control));
    return color.isValid() ? color : QColor::fromRgba(FallbackColor);
}

QColor ChartRender::Brush(const QString& key)
{
    const QColor color = Theme::instance()->lookup(key);
    return color.isValid() ? color : QColor::fromRgba(FallbackColor);
}

} // namespace qv
