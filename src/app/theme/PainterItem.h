#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace qv {

// The base of the custom-drawn items: a subclass draws itself with a QPainter in paint(), in its own
// coordinates (0, 0, width, height), and calls update() when its drawing changes. With the software
// scene graph the program uses, the drawing goes straight into the window whenever the window redraws
// the item's area, so an item holds no picture of itself; a QQuickPaintedItem there keeps two pixmaps
// of its full size (the one it paints into and the one it shows), which for the guide's stage and the
// charts came to megabytes. With another scene graph, or a render loop that draws on a thread of its
// own, the item is painted into a picture that becomes its texture. UI thread only.
class PainterItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PainterItem(QQuickItem* parent = nullptr);

    // Draws the item; called with antialiasing set to the item's `antialiasing`.
    virtual void paint(QPainter* painter) = 0;

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QSGNode* PictureNode(QSGNode* old);
};

} // namespace qv
