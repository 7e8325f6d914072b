#pragma once

class QObject;
class QQuickItem;

namespace qv {

// The vertical scroll position of a Flickable (and so of a ListView or a ScrollView's content), as an
// offset from the top of its content: 0 at the top, maxOffset() at the bottom. Read and written
// through the Flickable's properties (contentY, originY, contentHeight, height).
class ScrollOffsets {
public:
    ScrollOffsets() = delete;

    // The item itself when it is a Flickable, else the Flickable a ScrollView shows as its content
    // item; null for anything else.
    static QQuickItem* FlickableOf(QObject* item);
    static bool IsFlickable(const QObject* item);

    static double Offset(const QQuickItem* flickable);
    // Sets the vertical offset and leaves the horizontal one as it is.
    static void SetOffset(QQuickItem* flickable, double offset);
    // Content height minus viewport height, at least 0.
    static double MaxOffset(const QQuickItem* flickable);
};

} // namespace qv
