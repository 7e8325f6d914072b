#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <mutex>

namespace qv {

// Where the block screens' decoded pictures wait for QML: a picture put here gets a key, the image
// provider hands it to every Image asking for "image://blockpicture/<key>", and the owner removes it
// when the screen is gone, which releases the picture once no window holds a copy. Process-wide, since
// the QML engine owns its image providers; safe from any thread.
class PictureShelf {
public:
    static constexpr const char* kProviderId = "blockpicture";

    static PictureShelf& Instance();

    // Keeps the image under a new key and returns that key.
    QString Put(const QImage& image);
    // A null image for an unknown key.
    QImage Get(const QString& key) const;
    void Remove(const QString& key);
    int Count() const;

    // "image://blockpicture/<key>".
    static QString SourceOf(const QString& key);

private:
    mutable std::mutex m_mutex; // guards m_images and m_next
    QHash<QString, QImage> m_images;
    quint64 m_next = 0;
};

} // namespace qv
