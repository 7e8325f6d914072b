#include "BlockScreenPictures.h"

#include "common/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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
        // QDir lists an unreadable folder as empty; the file system's own listing tells why.
        std::error_code error;
        std::filesystem::directory_iterator probe(dir.filesystemAbsolutePath(), error);
        if (error) {
            throw std::runtime_error(
                "cannot list " + QDir::toNativeSeparators(folder).toStdString() + ": " + error.message());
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

QSize BlockScreenPictures::FitWithin(QSize source, QSize box)
{
    if (source.isEmpty() || box.isEmpty()) {
        return { 1, 1 };
    }
    // Whichever side meets its edge of the box first sets the scale; the other follows, rounded.
    const qint64 byWidth = static_cast<qint64>(source.height()) * box.width();
    const qint64 byHeight = static_cast<qint64>(source.width()) * box.height();
    if (byWidth <= byHeight) {
        const qint64 height = (byWidth + source.width() / 2) / source.width();
        return { box.width(), static_cast<int>(std::clamp<qint64>(height, 1, box.height())) };
    }
    const qint64 width = (byHeight + source.height() / 2) / source.height();
    return { static_cast<int>(std::clamp<qint64>(width, 1, box.width())), box.height() };
}

QImage BlockScreenPictures::Decode(QIODevice& device, QSize box)
{
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) {
        throw std::runtime_error("not a picture that can be read: " + reader.errorString().toStdString());
    }
    if (static_cast<qint64>(stored.width()) * stored.height() > kMaxSourcePixels) {
        throw std::runtime_error("picture too large to decode");
    }
    // The size is that of the stored picture; an orientation tag with a quarter turn swaps its sides on
    // screen. The reader scales first and turns after.
    const bool quarterTurn = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = FitWithin(quarterTurn ? stored.transposed() : stored, box);
    // Decoders that scale while reading do so; the others decode whole and are scaled smoothly after.
    reader.setScaledSize(quarterTurn ? shown.transposed() : shown);
    reader.setQuality(100);
    QImage image = reader.read();
    if (image.isNull()) {
        throw std::runtime_error("decoding failed: " + reader.errorString().toStdString());
    }
    if (image.size() != shown) {
        image = image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage BlockScreenPictures::DecodeFile(const QString& path, QSize box)
{
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot open " + path.toStdString() + ": " + file.errorString().toStdString());
        }
        return Decode(file, box);
    } catch (const std::exception& error) {
        Log::Error(QStringLiteral("loading folder picture failed"), error);
        return {};
    }
}

QImage BlockScreenPictures::DecodeBuiltIn(const QString& resource, QSize box)
{
    try {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error("cannot open " + resource.toStdString());
        }
        return Decode(file, box);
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
            QImage picture = DecodeFile(PickFrom(files), kScreenSize);
            if (!picture.isNull()) {
                return picture;
            }
        }
    }
    return DecodeBuiltIn(PickFrom(BuiltIn()), kScreenSize);
}

PicturePreview BlockScreenPictures::Preview(const QStringList& sources, bool builtIn)
{
    PicturePreview preview;
    preview.PictureCount = static_cast<int>(sources.size());
    for (const QString& source : sources.mid(0, kPreviewCount)) {
        QImage thumbnail = builtIn ? DecodeBuiltIn(source, kThumbnailSize) : DecodeFile(source, kThumbnailSize);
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
