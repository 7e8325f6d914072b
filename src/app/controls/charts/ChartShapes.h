#pragma once

#include <QPainterPath>
#include <QRectF>

namespace qv {

// Shapes the charts share.
class ChartShapes {
public:
    ChartShapes() = delete;

    // A rectangle with its two top corners rounded (radius held to half the width and the height) and
    // square bottom corners.
    static QPainterPath TopRounded(const QRectF& rect, double radius);
};

} // namespace qv
