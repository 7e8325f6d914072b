#include "ImageSourceOption.h"

#include "interventions/PictureShelf.h"

namespace qv {

ImageSourceOption::ImageSourceOption(QObject* parent)
    : ViewModelBase(parent)
    , m_name(QString::fromLatin1(kBuiltInName))
    , m_isBuiltIn(true)
{
}

ImageSourceOption::ImageSourceOption(QString folderPath, QObject* parent)
    : ViewModelBase(parent)
    , m_folderPath(std::move(folderPath))
    , m_name(NameOf(m_folderPath))
    , m_isBuiltIn(false)
{
}

ImageSourceOption::~ImageSourceOption()
{
    for (const QString& key : std::as_const(m_thumbnailKeys)) {
        PictureShelf::Instance().Remove(key);
    }
}

QString ImageSourceOption::NameOf(const QString& folderPath)
{
    QString trimmed = folderPath;
    while (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\'))) {
        trimmed.chop(1);
    }
    const qsizetype cut = std::max(trimmed.lastIndexOf(QLatin1Char('/')), trimmed.lastIndexOf(QLatin1Char('\\')));
    const QString name = trimmed.mid(cut + 1);
    return name.isEmpty() ? folderPath : name;
}

void ImageSourceOption::setIsSelected(bool value)
{
    SetProperty(m_isSelected, value, { "isSelected" });
}

QStringList ImageSourceOption::thumbnails() const
{
    QStringList sources;
    sources.reserve(m_thumbnailKeys.size());
    for (const QString& key : m_thumbnailKeys) {
        sources << PictureShelf::SourceOf(key);
    }
    return sources;
}

void ImageSourceOption::SetPreview(const PicturePreview& preview)
{
    m_pictureCount = preview.PictureCount;
    m_isLoading = false;
    ReleaseThumbnails();
    for (const QImage& image : preview.Thumbnails) {
        m_thumbnailKeys << PictureShelf::Instance().Put(image);
    }
    emit thumbnailsChanged();
    emit pictureCountChanged();
    emit isLoadingChanged();
    emit isEmptyChanged();
    emit moreCountChanged();
    emit hasMoreChanged();
    emit moreTextChanged();
}

void ImageSourceOption::ReleaseThumbnails()
{
    if (m_thumbnailKeys.isEmpty()) {
        return;
    }
    const QStringList released = std::exchange(m_thumbnailKeys, {});
    emit thumbnailsChanged();
    for (const QString& key : released) {
        PictureShelf::Instance().Remove(key);
    }
}

} // namespace qv
