#include "PainterItem.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <QThread>

namespace qv {

namespace {

// Paints its item into the software renderer's painter at the moment the window draws it: the
// renderer hands over its painter (the window's backing store, or the picture of a grab) with the
// region to draw clipped, and the item's place in the window comes as the node's matrix.
class DirectNode final : public QSGRenderNode {
public:
    explicit DirectNode(PainterItem* item)
        : m_item(item)
        , m_window(item->window())
    {
    }

    void SetRect(const QRectF& rect) { m_rect = rect; }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_rect; }

    void render(const RenderState* state) override
    {
        if (m_item.isNull() || m_window.isNull()) {
            return;
        }
        auto* painter = static_cast<QPainter*>(
            m_window->rendererInterface()->getResource(m_window, QSGRendererInterface::PainterResource));
        if (painter == nullptr) {
            return;
        }
        // The region is in window coordinates, so it is set before the item's transform. The software
        // renderer also calls a dirty node whose region came to nothing (scrolled out of its clip, or
        // covered by an opaque item in front): an empty region means nothing of the item may be drawn,
        // never the whole of it.
        const QRegion* region = state->clipRegion();
        if (region != nullptr) {
            if (region->isEmpty()) {
                return;
            }
            painter->setClipRegion(*region, Qt::ReplaceClip);
        }
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->setClipRect(m_rect, Qt::IntersectClip);
        painter->setRenderHint(QPainter::Antialiasing, m_item->antialiasing());
        m_item->paint(painter);
    }

private:
    QPointer<PainterItem> m_item;
    QPointer<QQuickWindow> m_window;
    QRectF m_rect;
};

} // namespace

PainterItem::PainterItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

QSGNode* PainterItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (width() <= 0 || height() <= 0 || window() == nullptr) {
        delete old;
        return nullptr;
    }
    // Straight into the window only when the drawing happens on this thread: a render loop of its own
    // would call paint() while the item changes.
    const bool software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    if (!software || QThread::currentThread() != thread()) {
        return PictureNode(old);
    }
    auto* node = dynamic_cast<DirectNode*>(old);
    if (node == nullptr) {
        delete old;
        node = new DirectNode(this);
    }
    node->SetRect(boundingRect());
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

QSGNode* PainterItem::PictureNode(QSGNode* old)
{
    auto* node = dynamic_cast<QSGImageNode*>(old);
    if (node == nullptr) {
        delete old;
        node = window()->createImageNode();
        node->setOwnsTexture(true);
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    QImage picture((size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, antialiasing());
        paint(&painter);
    }
    node->setTexture(window()->createTextureFromImage(picture));
    node->setRect(boundingRect());
    return node;
}

void PainterItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

} // namespace qv
