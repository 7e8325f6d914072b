#pragma once

#include "services/IBlockScreenPictures.h"

#include <QSize>
#include <QStringList>

class QIODevice;

namespace qv {

// The block screen's outdoor pictures: one of the eleven built in (WebP, in the program's resources)
// or of a folder the user chose, decoded straight to the size needed (at most 1920 x 1080, the monitor
// as the block screen lays it out, or 360 x 360 for a preview), so that neither a large photograph nor a
// thin strip of a few pixels ever costs more than that. Stateless and safe from any thread; never throws
// (failures are logged and fall back to a built-in picture).
class BlockScreenPictures final : public IBlockScreenPictures {
public:
    static constexpr QSize kScreenSize { 1920, 1080 };
    static constexpr QSize kThumbnailSize { 360, 360 };
    static constexpr int kPreviewCount = 8;
    // A picture larger than this many pixels is not decoded (it would need too much memory).
    static constexpr qint64 kMaxSourcePixels = 16'000LL * 16'000LL;

    QImage LoadRandom(const std::optional<QString>& folder) override;
    PicturePreview LoadBuiltInPreview() override;
    PicturePreview LoadFolderPreview(const QString& folder) override;

    // The built-in pictures' resource paths, in their fixed order.
    static QStringList BuiltIn();
    // The picture files directly in the folder (.jpg .jpeg .png .bmp .gif .webp, any case), ordered by
    // full path ignoring case; empty when the folder is missing, and empty with the error logged when it
    // cannot be listed.
    static QStringList ImageFiles(const QString& folder);
    // The largest size of the source's aspect ratio that fits within the box, at least 1 x 1.
    static QSize FitWithin(QSize source, QSize box);
    // The picture turned as its orientation tag says, then scaled to fit within the box keeping its
    // aspect ratio (FitWithin); throws when it cannot be decoded.
    static QImage Decode(QIODevice& device, QSize box);
    // Decode, null with the error logged when it fails.
    static QImage DecodeFile(const QString& path, QSize box);
    static QImage DecodeBuiltIn(const QString& resource, QSize box);

private:
    static PicturePreview Preview(const QStringList& sources, bool builtIn);
};

} // namespace qv
