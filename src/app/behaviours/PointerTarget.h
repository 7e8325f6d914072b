#pragma once

#include <QPointF>

class QQuickItem;

namespace qv {

// The item a pointer event lands on: the deepest visible item under a point of the root's coordinates,
// taking the topmost child at each level.
class PointerTarget {
public:
    PointerTarget() = delete;

    static QQuickItem* At(QQuickItem* root, QPointF position);
};

} // namespace qv
