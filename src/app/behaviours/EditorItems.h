#pragma once

class QQuickItem;

namespace qv {

// Which items count as editors: text inputs and text areas (with the text fields and areas of Qt Quick
// Controls built on them) and spin boxes.
class EditorItems {
public:
    EditorItems() = delete;

    static bool IsEditor(const QQuickItem* item);
    // The outermost editor among the item and its ancestors, or null when it is not inside one.
    static QQuickItem* EnclosingEditor(QQuickItem* item);
};

} // namespace qv
