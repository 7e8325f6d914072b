#include "DataContext.h"

#include <QQuickItem>
#include <QVariant>

namespace qv {

QObject* DataContext::Owner(const QObject* item)
{
    const QObject* current = item;
    while (current != nullptr) {
        if (current->metaObject()->indexOfProperty(kPropertyName) >= 0) {
            return const_cast<QObject*>(current);
        }
        const auto* quickItem = qobject_cast<const QQuickItem*>(current);
        const QObject* visualParent = quickItem != nullptr ? quickItem->parentItem() : nullptr;
        current = visualParent != nullptr ? visualParent : current->parent();
    }
    return nullptr;
}

QObject* DataContext::Of(const QObject* item)
{
    const QObject* owner = Owner(item);
    return owner != nullptr ? owner->property(kPropertyName).value<QObject*>() : nullptr;
}

} // namespace qv
