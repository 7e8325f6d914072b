#include "PictureShelf.h"

namespace qv {

PictureShelf& PictureShelf::Instance()
{
    static PictureShelf shelf;
    return shelf;
}

QString PictureShelf::Put(const QImage& image)
{
    const std::lock_guard lock(m_mutex);
    const QString key = QString::number(++m_next);
    m_images.insert(key, image);
    return key;
}

QImage PictureShelf::Get(const QString& key) const
{
    const std::lock_guard lock(m_mutex);
    return m_images.value(key);
}

void PictureShelf::Remove(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    m_images.remove(key);
}

int PictureShelf::Count() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_images.size());
}

QString PictureShelf::SourceOf(const QString& key)
{
    return QStringLiteral("image://") + QLatin1String(kProviderId) + QLatin1Char('/') + key;
}

} // namespace qv
