#pragma once

#include <QQuickImageProvider>

namespace qv {

// Serves the pictures of the PictureShelf to QML under "image://blockpicture/<key>", as they were
// decoded (a requested size is ignored: the pictures are already decoded to the screen's width).
class BlockPictureProvider final : public QQuickImageProvider {
public:
    BlockPictureProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace qv
