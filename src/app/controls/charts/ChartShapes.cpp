#include "ChartShapes.h"

#include <algorithm>

namespace qv {

QPainterPath ChartShapes::TopRounded(const QRectF& rect, double radius)
{
    const double r = std::max(0.0, std::min({ radius, rect.width() / 2, rect.height() }));
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + r);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(rect.right() - r, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace qv
