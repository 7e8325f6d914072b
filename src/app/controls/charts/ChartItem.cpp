#include "ChartItem.h"

#include "theme/ChartRender.h"

#include <QPainter>

namespace qv {

ChartItem::ChartItem(QQuickItem* parent)
    : PainterItem(parent)
{
    setAcceptHoverEvents(true);
    setAntialiasing(true);
    setImplicitWidth(0);
    m_tooltip = new HoverTooltip([this](QPointF point) { return TipAt(point); }, this);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
}

void ChartItem::paint(QPainter* painter)
{
    painter->fillRect(QRectF(0, 0, width(), height()), QColor(0, 0, 0, 0));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    Render(*painter);
}

QColor ChartItem::Brush(const char* key) const
{
    return ChartRender::Brush(this, QLatin1String(key));
}

QColor ChartItem::Opaque(const QString& color)
{
    QColor parsed = QColor::fromString(color);
    if (!parsed.isValid()) {
        return QColor::fromRgba(ChartRender::FallbackColor);
    }
    parsed.setAlpha(255);
    return parsed;
}

void ChartItem::Remeasure()
{
    setImplicitHeight(DesiredHeight());
    update();
}

void ChartItem::hoverMoveEvent(QHoverEvent* event)
{
    m_tooltip->Moved(event->position());
    event->ignore();
}

void ChartItem::hoverLeaveEvent(QHoverEvent* event)
{
    m_tooltip->Exited();
    event->ignore();
}

} // namespace qv
