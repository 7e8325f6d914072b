#include "IconPath.h"

#include "ChartRender.h"
#include "IconGeometry.h"
#include "Theme.h"

#include <QPainter>

namespace qv {

IconPath::IconPath(QQuickItem* parent)
    : PainterItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(22, 22);
    connect(Theme::instance(), &Theme::actualVariantChanged, this, [this] { update(); });
}

void IconPath::setIcon(const QString& icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    emit iconChanged();
    update();
}

void IconPath::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void IconPath::setStrokeThickness(double thickness)
{
    if (thickness == m_strokeThickness)
        return;
    m_strokeThickness = thickness;
    emit strokeThicknessChanged();
    update();
}

bool IconPath::valid() const
{
    return !IconGeometry::Data(m_icon).isEmpty();
}

void IconPath::paint(QPainter* painter)
{
    const QPainterPath* path = IconGeometry::Path(m_icon);
    if (!path)
        return;
    const QColor color = m_color.isValid() ? m_color : ChartRender::Brush(this, QStringLiteral("Muted"));
    IconGeometry::Paint(*painter, *path, QRectF(0, 0, width(), height()), color, m_strokeThickness);
}

} // namespace qv
