#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace qv {

// What the pictures page shows of a picture source: how many pictures there are and the small
// previews of the first ones.
struct PicturePreview {
    int PictureCount = 0;
    QList<QImage> Thumbnails; // at most 8, each 360 pixels wide

    bool operator==(const PicturePreview&) const = default;
};

// The outdoor pictures of the block screen: the built-in ones, or the pictures of a folder the user
// chose. Never throws (failures are logged and fall back); safe from any thread.
class IBlockScreenPictures {
public:
    virtual ~IBlockScreenPictures() = default;

    // A random picture of the folder decoded 1920 pixels wide, else (no folder, none in it, or it
    // did not decode) a random built-in one; a null image only when that fails too.
    virtual QImage LoadRandom(const std::optional<QString>& folder) = 0;
    // 11 and previews of the first 8 built-in pictures.
    virtual PicturePreview LoadBuiltInPreview() = 0;
    // The number of picture files directly in the folder and previews of the first 8.
    virtual PicturePreview LoadFolderPreview(const QString& folder) = 0;

protected:
    IBlockScreenPictures() = default;
    IBlockScreenPictures(const IBlockScreenPictures&) = default;
    IBlockScreenPictures& operator=(const IBlockScreenPictures&) = default;
};

} // namespace qv
