#pragma once

#include "ChartTip.h"
#include "HoverTooltip.h"
#include "PainterItem.h"

#include <QColor>
#include <optional>

namespace qv {

// The base of the custom-drawn usage charts: takes the width it is given and its own height
// (implicitHeight from DesiredHeight), fills its whole area with a fully transparent colour first,
// looks the theme colours up on every draw, and hands pointer moves to its hover tooltip, whose hit
// test is the chart's TipAt.
class ChartItem : public PainterItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the charts")
    Q_PROPERTY(qv::HoverTooltip* tooltip READ tooltip CONSTANT)

public:
    explicit ChartItem(QQuickItem* parent = nullptr);

    HoverTooltip* tooltip() const { return m_tooltip; }

    // The tooltip content for a point in the chart's coordinates, or none.
    virtual std::optional<ChartTip> TipAt(QPointF point) const = 0;
    // The height the chart asks for.
    virtual double DesiredHeight() const = 0;
    // Draws the chart (after the transparent fill).
    virtual void Render(QPainter& painter) = 0;

    void paint(QPainter* painter) override;

    // The colour of a theme key for this chart.
    QColor Brush(const char* key) const;
    // A colour text "#RRGGBB" (or any form QColor reads), fully opaque.
    static QColor Opaque(const QString& color);

protected:
    // Re-asks the height and redraws.
    void Remeasure();
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    HoverTooltip* m_tooltip = nullptr;
};

} // namespace qv
