#include "BlockPictureProvider.h"

#include "interventions/PictureShelf.h"

namespace qv {

BlockPictureProvider::BlockPictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage BlockPictureProvider::requestImage(const QString& id, QSize* size, const QSize& /*requestedSize*/)
{
    QImage image = PictureShelf::Instance().Get(id);
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

} // namespace qv
