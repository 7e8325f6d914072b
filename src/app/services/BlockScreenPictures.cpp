#include "BlockScreenPictures.h"

#include "common/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <stdexcept>

namespace qv {

namespace {

const char* const kBuiltIn[] = {
    "satsar-twin-lakes.webp",
    "kashmir-great-lakes.webp",
    "nandkol-gangbal.webp",
    "buran-ghati-meadows.webp",
    "annapurna-snow-range.webp",
    "bright-snow-peaks.webp",
    "dawn-lake-reflection.webp",
    "lake-gunn-reflection.webp",
    "alpine-snow-panorama.webp",
    "arctic-snow-plain.webp",
    "open-tundra-sky.webp",
};

const QStringList kExtensions = { QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
    QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp") };

QString PickFrom(const QStringList& list)
{
    return list.at(static_cast<qsizetype>(QRandomGenerator::global()->bounded(static_cast<quint32>(list.size()))));
}

} // namespace

QStringList BlockScreenPictures::BuiltIn()
{
    QStringList paths;
    for (const char* name : kBuiltIn) {
        paths.append(QStringLiteral(":/Quintavel/assets/outdoors/") + QLatin1String(name));
    }
    return paths;
}

QStringList BlockScreenPictures::ImageFiles(const QString& folder)
{
    try {
        const QDir dir(folder);
        if (folder.isEmpty() || !dir.exists()) {
            return {};
        }
        QStringList files;
        const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (kExtensions.contains(entry.suffix(), Qt::CaseInsensitive)) {
                files.append(entry.absoluteFilePath());
            }
        }
        std::sort(files.begin(), files.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return files;
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("listing folder pictures failed"), error);
        return {};
    }
}

QImage BlockScreenPictures::Decode(QIODevice& device, int width)
{
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        throw std::runtime_error("not a picture that can be read: " + reader.errorString().toStdString());
    }
    if (static_cast<qint64>(size.width()) * size.height() > kMaxSourcePixels) {
        throw std::runtime_error("picture too large to decode");
    }
    const int height = std::max(1, static_cast<int>(static_cast<qint64>(size.height()) * width / size.width()));
    // Decoders that scale while reading do so; the others decode whole and are scaled smoothly after.
    reader.setScaledSize(QSize(width, height));
    reader.setQuality(100);
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("decoding failed: " + reader.errorString().toStdString());
    }
    if (image.width() != width) {
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage BlockScreenPictures::DecodeFile(const QString& path, int width)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
        }
        return Decode(file, width);
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("loading folder picture failed"), error);
        return {};
    }
}

QImage BlockScreenPictures::DecodeBuiltIn(const QString& resource, int width)
{
    try {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot open " + resource.toStdString());
        }
        return Decode(file, width);
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("loading built-in picture failed"), error);
        return {};
    }
}

QImage BlockScreenPictures::LoadRandom(const std::optional<QString>& folder)
{
    if (folder && !folder->trimmed().isEmpty()) {
        const QStringList files = ImageFiles(*folder);
        if (!files.isEmpty()) {
            QImage picture = DecodeFile(PickFrom(files), kScreenWidth);
            if (!picture.isNull()) {
                return picture;
            }
        }
    }
    return DecodeBuiltIn(PickFrom(BuiltIn()), kScreenWidth);
}

PicturePreview BlockScreenPictures::Preview(const QStringList& sources, bool builtIn)
{
    PicturePreview preview;
    preview.PictureCount = static_cast<int>(sources.size());
    for (const QString& source : sources.mid(0, kPreviewCount)) {
        QImage thumbnail = builtIn ? DecodeBuiltIn(source, kThumbnailWidth) : DecodeFile(source, kThumbnailWidth);
        if (!thumbnail.isNull()) {
            preview.Thumbnails.append(thumbnail);
        }
    }
    return preview;
}

PicturePreview BlockScreenPictures::LoadBuiltInPreview()
{
    return Preview(BuiltIn(), true);
}

PicturePreview BlockScreenPictures::LoadFolderPreview(const QString& folder)
{
    return Preview(ImageFiles(folder), false);
}

} // namespace qv
