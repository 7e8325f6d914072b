#include "PointerTarget.h"

#include <QQuickItem>

namespace qv {

QQuickItem* PointerTarget::At(QQuickItem* root, QPointF position)
{
    QQuickItem* item = root;
    QPointF local = position;
    while (item != nullptr) {
        QQuickItem* child = item->childAt(local.x(), local.y());
        if (child == nullptr) {
            break;
        }
        local = item->mapToItem(child, local);
        item = child;
    }
    return item;
}

} // namespace qv
