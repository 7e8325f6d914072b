#include "ShelfPicture.h"

#include "interventions/PictureShelf.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace qv {

ShelfPicture::ShelfPicture(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

ShelfPicture::~ShelfPicture()
{
    delete m_provider;
}

void ShelfPicture::setSource(const QString& source)
{
    if (source == m_source) {
        return;
    }
    m_source = source;
    const QString prefix = PictureShelf::SourceOf(QString());
    m_image = source.startsWith(prefix) ? PictureShelf::Instance().Get(source.mid(prefix.size())) : QImage();
    m_imageChanged = true;
    setImplicitSize(m_image.width(), m_image.height());
    update();
    emit sourceChanged();
}

QSGTextureProvider* ShelfPicture::textureProvider() const
{
    if (m_provider == nullptr) {
        m_provider = new Provider(*this);
    }
    return m_provider;
}

QSGNode* ShelfPicture::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    // A new picture gets a new node, which frees the old one's texture with it.
    if (m_imageChanged || m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        node = nullptr;
    }
    m_imageChanged = false;
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return nullptr;
    }
    if (node == nullptr) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_image));
        node->setSourceRect(QRectF(QPointF(0, 0), m_image.size()));
        m_texture = node->texture();
        if (m_provider != nullptr) {
            emit m_provider->textureChanged();
        }
    }
    const QSizeF shown = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    node->setRect(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

} // namespace qv
