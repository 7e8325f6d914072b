#include "services/BlockScreenPictures.h"

#include "app/viewmodels/LogCapture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace qv {
namespace {

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QImage Decoded(QByteArray bytes, QSize box)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return BlockScreenPictures::Decode(buffer, box);
}

// The JPEG with an Exif block whose orientation tag is `orientation`, put right after the JFIF block.
QByteArray WithOrientation(QByteArray jpeg, quint16 orientation)
{
    const char tiff[] = { 'M', 'M', 0, 0x2A, 0, 0, 0, 8, // big-endian header, first directory at 8
        0, 1, // one entry
        0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<char>(orientation), 0, 0, // Orientation, SHORT, 1 value
        0, 0, 0, 0 }; // no next directory
    QByteArray segment("\xFF\xE1", 2);
    const int length = 2 + 6 + static_cast<int>(sizeof tiff);
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
    segment.append("Exif\0\0", 6).append(tiff, sizeof tiff);
    // SOI, then the JFIF segment (FF E0 and its length), then the rest.
    const int jfifEnd = 4 + ((static_cast<uchar>(jpeg[4]) << 8) | static_cast<uchar>(jpeg[5]));
    return jpeg.insert(jfifEnd, segment);
}

TEST(BlockScreenPicturesTest, FitWithinKeepsTheAspectInsideTheBox)
{
    struct Case {
        QSize source;
        QSize box;
        QSize expected;
    };
    const Case cases[] = {
        { { 4000, 2250 }, { 1920, 1080 }, { 1920, 1080 } },
        { { 768, 216 }, { 1920, 1080 }, { 1920, 540 } }, // a panorama keeps the full width
        { { 400, 300 }, { 1920, 1080 }, { 1440, 1080 } },
        { { 1, 300 }, { 1920, 1080 }, { 4, 1080 } },
        { { 1200, 20000 }, { 1920, 1080 }, { 65, 1080 } },
        { { 1, 65500 }, { 1920, 1080 }, { 1, 1080 } },
        { { 65500, 1 }, { 1920, 1080 }, { 1920, 1 } },
        { { 1, 300 }, { 360, 360 }, { 1, 360 } },
        { { 4000, 3000 }, { 360, 360 }, { 360, 270 } },
        { { 0, 300 }, { 360, 360 }, { 1, 1 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlockScreenPictures::FitWithin(c.source, c.box), c.expected)
            << c.source.width() << "x" << c.source.height();
    }
}

// A thin strip of a few hundred bytes once became a picture 1920 wide and hundreds of thousands of pixels
// tall; whatever the source, the result fits within the box and keeps its aspect.
TEST(BlockScreenPicturesTest, AThinOrTallPictureFitsWithinTheMonitor)
{
    struct Case {
        QSize source;
        const char* format;
        QImage::Format pixels;
        QSize box;
        QSize expected;
    };
    const Case cases[] = {
        { { 1, 300 }, "jpg", QImage::Format_RGB32, BlockScreenPictures::kScreenSize, { 4, 1080 } },
        { { 40, 300 }, "png", QImage::Format_RGB32, BlockScreenPictures::kScreenSize, { 144, 1080 } },
        { { 1200, 20000 }, "png", QImage::Format_Mono, BlockScreenPictures::kScreenSize, { 65, 1080 } },
        { { 1, 65500 }, "jpg", QImage::Format_RGB32, BlockScreenPictures::kScreenSize, { 1, 1080 } },
        { { 1, 300 }, "jpg", QImage::Format_RGB32, BlockScreenPictures::kThumbnailSize, { 1, 360 } },
        { { 800, 600 }, "png", QImage::Format_RGB32, BlockScreenPictures::kThumbnailSize, { 360, 270 } },
        { { 768, 216 }, "png", QImage::Format_RGB32, BlockScreenPictures::kScreenSize, { 1920, 540 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source.width()) + "x" + std::to_string(c.source.height()) + "." + c.format);
        QImage source(c.source, c.pixels);
        source.fill(Qt::darkGreen);
        const QByteArray bytes = Encoded(source, c.format);
        ASSERT_FALSE(bytes.isEmpty());
        const QImage picture = Decoded(bytes, c.box);
        EXPECT_EQ(picture.size(), c.expected);
    }
}

// A portrait photograph stored sideways with an orientation tag (6: turn a quarter clockwise) is shown
// upright and tall, not squashed into the stored landscape shape.
TEST(BlockScreenPicturesTest, TheOrientationTagTurnsThePictureBeforeItIsFitted)
{
    QImage stored(200, 100, QImage::Format_RGB32);
    {
        QPainter painter(&stored);
        painter.fillRect(0, 0, 200, 50, Qt::red); // the top, on the right once turned
        painter.fillRect(0, 50, 200, 50, Qt::blue); // the bottom, on the left once turned
    }
    const QByteArray bytes = WithOrientation(Encoded(stored, "jpg"), 6);
    const QImage screen = Decoded(bytes, BlockScreenPictures::kScreenSize);
    ASSERT_EQ(screen.size(), QSize(540, 1080));
    EXPECT_GT(qBlue(screen.pixel(20, 540)), 200);
    EXPECT_GT(qRed(screen.pixel(520, 540)), 200);
    EXPECT_EQ(Decoded(bytes, BlockScreenPictures::kThumbnailSize).size(), QSize(180, 360));
}

TEST(BlockScreenPicturesTest, AFolderListsItsPicturesByPathIgnoringCase)
{
    QTemporaryDir dir;
    for (const char* name : { "b.png", "A.JPG", "notes.txt", "c.WebP" }) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.png")));
    test::LogCapture log;
    EXPECT_EQ(BlockScreenPictures::ImageFiles(dir.path()),
        QStringList({ dir.filePath(QStringLiteral("A.JPG")), dir.filePath(QStringLiteral("b.png")),
            dir.filePath(QStringLiteral("c.WebP")) }));
    EXPECT_TRUE(BlockScreenPictures::ImageFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(log.errors().isEmpty()); // a missing folder is no error
}

#ifdef Q_OS_LINUX
// While alive, this thread works without the power to read and enter any folder that root has, so a
// folder of mode 0000 cannot be listed even when the tests run as root.
class WithoutReadOverride {
public:
    WithoutReadOverride()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (m_ok) {
            __user_cap_data_struct reduced[2] = { m_saved[0], m_saved[1] };
            reduced[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
            m_ok = syscall(SYS_capset, &m_header, reduced) == 0;
        }
    }
    ~WithoutReadOverride()
    {
        if (m_ok) {
            syscall(SYS_capset, &m_header, m_saved);
        }
    }
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_ok = false;
};

TEST(BlockScreenPicturesTest, AFolderThatCannotBeListedIsLoggedWithItsReason)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    QFile(locked + QStringLiteral("/a.png")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    test::LogCapture log;
    QStringList files;
    {
        const WithoutReadOverride guard;
        ASSERT_TRUE(guard.ok());
        files = BlockScreenPictures::ImageFiles(locked);
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(files.isEmpty());
    ASSERT_EQ(log.errors().size(), 1);
    EXPECT_EQ(log.errors().front(),
        QStringLiteral("listing folder pictures failed: std::runtime_error: cannot list ") + locked
            + QStringLiteral(": Permission denied"));
}
#endif

} // namespace
} // namespace qv
