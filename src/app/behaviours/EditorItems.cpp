#include "EditorItems.h"

#include <QQuickItem>

namespace qv {

bool EditorItems::IsEditor(const QQuickItem* item)
{
    return item != nullptr
        && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit") || item->inherits("QQuickSpinBox"));
}

QQuickItem* EditorItems::EnclosingEditor(QQuickItem* item)
{
    QQuickItem* outermost = nullptr;
    for (QQuickItem* current = item; current != nullptr; current = current->parentItem()) {
        if (IsEditor(current)) {
            outermost = current;
        }
    }
    return outermost;
}

} // namespace qv
