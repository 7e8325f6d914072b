#include "ScrollOffsets.h"

#include <QQuickItem>
#include <QVariant>
#include <algorithm>

namespace qv {

bool ScrollOffsets::IsFlickable(const QObject* item)
{
    return item != nullptr && item->inherits("QQuickFlickable");
}

QQuickItem* ScrollOffsets::FlickableOf(QObject* item)
{
    if (item == nullptr) {
        return nullptr;
    }
    if (IsFlickable(item)) {
        return qobject_cast<QQuickItem*>(item);
    }
    if (item->inherits("QQuickScrollView")) {
        auto* content = item->property("contentItem").value<QQuickItem*>();
        return IsFlickable(content) ? content : nullptr;
    }
    return nullptr;
}

double ScrollOffsets::Offset(const QQuickItem* flickable)
{
    return flickable->property("contentY").toDouble() - flickable->property("originY").toDouble();
}

void ScrollOffsets::SetOffset(QQuickItem* flickable, double offset)
{
    flickable->setProperty("contentY", flickable->property("originY").toDouble() + offset);
}

double ScrollOffsets::MaxOffset(const QQuickItem* flickable)
{
    return std::max(0.0, flickable->property("contentHeight").toDouble() - flickable->height());
}

} // namespace qv
