#pragma once

#include "services/IBlockScreenPictures.h"

#include <QStringList>

class QIODevice;

namespace qv {

// The block screen's outdoor pictures: one of the eleven built in (WebP, in the program's resources)
// or of a folder the user chose, decoded straight to the width needed (1920 for a block screen, 360
// for a preview) so that a large photograph never costs more than that. Stateless and safe from any
// thread; never throws (failures are logged and fall back to a built-in picture).
class BlockScreenPictures final : public IBlockScreenPictures {
public:
    static constexpr int kScreenWidth = 1920;
    static constexpr int kThumbnailWidth = 360;
    static constexpr int kPreviewCount = 8;
    // A picture larger than this many pixels is not decoded (it would need too much memory).
    static constexpr qint64 kMaxSourcePixels = 16'000LL * 16'000LL;

    QImage LoadRandom(const std::optional<QString>& folder) override;
    PicturePreview LoadBuiltInPreview() override;
    PicturePreview LoadFolderPreview(const QString& folder) override;

    // The built-in pictures' resource paths, in their fixed order.
    static QStringList BuiltIn();
    // The picture files directly in the folder (.jpg .jpeg .png .bmp .gif .webp, any case), ordered by
    // full path ignoring case; empty when the folder is missing or cannot be listed.
    static QStringList ImageFiles(const QString& folder);
    // The picture decoded to the width (the height keeps the aspect ratio); null when it cannot be.
    static QImage Decode(QIODevice& device, int width);
    static QImage DecodeFile(const QString& path, int width);
    static QImage DecodeBuiltIn(const QString& resource, int width);

private:
    static PicturePreview Preview(const QStringList& sources, bool builtIn);
};

} // namespace qv
