#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qv {

// Shows a picture of the PictureShelf, "image://blockpicture/<key>", whole and centred with its aspect
// ratio kept; its implicit size is the picture's. The texture belongs to the item's scene graph node
// and goes with it: when the item leaves its window, or the window is torn down, the picture's
// texture is freed at once. (A QML Image hands its texture back to the render context, which frees it
// only at some window's next frame; a closed prompt often has no next frame, and its full-screen
// picture stayed.) UI thread; the node is made on the render thread.
class ShelfPicture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)

public:
    explicit ShelfPicture(QQuickItem* parent = nullptr);
    ~ShelfPicture() override;

    QString source() const { return m_source; }
    // Takes the shelf's picture under the key in `source` (none for anything else).
    void setSource(const QString& source);

    bool isTextureProvider() const override { return true; }
    // The picture's texture while it is drawn. Render thread.
    QSGTextureProvider* textureProvider() const override;

signals:
    void sourceChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    class Provider final : public QSGTextureProvider {
    public:
        explicit Provider(const ShelfPicture& item)
            : m_item(item)
        {
        }
        QSGTexture* texture() const override { return m_item.m_texture.data(); }

    private:
        const ShelfPicture& m_item;
    };

    QString m_source;
    QImage m_image;
    bool m_imageChanged = false;
    QPointer<QSGTexture> m_texture; // render thread: the drawn node's texture
    mutable Provider* m_provider = nullptr; // render thread; deleted with the item
};

} // namespace qv
