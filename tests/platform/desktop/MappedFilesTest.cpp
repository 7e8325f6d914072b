#include "linux/MappedFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace qv;

namespace {

constexpr qsizetype kFileBytes = 1024 * 1024;

// A file of its own, written to disk and mapped for reading; its pages made resident by reading them.
class MappedFile {
public:
    MappedFile(const QString& path, char fill)
        : m_path(path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Written a page at a time, so that the page cache holds it in single pages: a kernel hands
        // back a larger block of the cache (a folio) only whole, with the pages beside the one asked.
        const QByteArray page(::getpagesize(), fill);
        for (qsizetype written = 0; written < kFileBytes; written += page.size()) {
            file.write(page);
        }
        file.flush();
        ::fsync(file.handle()); // clean pages: the kernel may drop them without writing them back
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        m_data = static_cast<const char*>(::mmap(nullptr, kFileBytes, PROT_READ, MAP_PRIVATE, file.handle(), 0));
        EXPECT_NE(m_data, MAP_FAILED);
    }
    ~MappedFile() { ::munmap(const_cast<char*>(m_data), kFileBytes); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Reads the pages from `from` (a byte offset) up to `to`; answers whether each byte holds the fill.
    bool Holds(char fill, qsizetype from = 0, qsizetype to = kFileBytes) const
    {
        for (qsizetype i = from; i < to; ++i) {
            if (m_data[i] != fill) {
                return false;
            }
        }
        return true;
    }

    // The resident kilobytes of the mapping, from /proc/self/smaps.
    long ResidentKb() const
    {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        if (!smaps.open(QIODevice::ReadOnly)) {
            return -1;
        }
        static const QRegularExpression mapping(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
        bool inside = false;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            if (mapping.match(QString::fromLatin1(line)).hasMatch()) {
                inside = line.endsWith(QFile::encodeName(m_path));
            } else if (inside && line.startsWith("Rss:")) {
                return line.mid(4).trimmed().split(' ').value(0).toLong();
            }
        }
        return -1;
    }

private:
    QString m_path;
    const char* m_data = nullptr;
};

// What was resident when the snapshot was taken stays; what came in since (a file mapped later, and the
// pages of an earlier file read later) goes back, and reads the same again.
TEST(MappedFilesTest, HandsBackThePagesTouchedSinceASnapshotAndTheirContentReadsAgain)
{
    // Beside the test rather than in the temporary folder, which may live in memory, where there is no
    // file to read the pages back from.
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("mapped-files-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    constexpr qsizetype kHalf = kFileBytes / 2;
    MappedFile earlier(folder.filePath(QStringLiteral("earlier.bin")), 'e');
    ASSERT_TRUE(earlier.Holds('e', 0, kHalf));
    const long before = earlier.ResidentKb();
    ASSERT_GE(before, kHalf / 1024);
    ASSERT_LT(before, kFileBytes / 1024) << "only the first half is read";
    const MappedFiles::Snapshot snapshot = MappedFiles::Current();

    ASSERT_TRUE(earlier.Holds('e', kHalf, kFileBytes));
    MappedFile later(folder.filePath(QStringLiteral("later.bin")), 'l');
    ASSERT_TRUE(later.Holds('l'));
    ASSERT_EQ(earlier.ResidentKb(), kFileBytes / 1024);
    ASSERT_EQ(later.ResidentKb(), kFileBytes / 1024);

    if (MappedFiles::PageOutSince(snapshot) == 0) {
        GTEST_SKIP() << "this kernel cannot hand pages back";
    }
    EXPECT_EQ(earlier.ResidentKb(), before) << "the pages resident at the snapshot stay, the ones read since go";
    EXPECT_LT(later.ResidentKb(), kFileBytes / 1024 / 4);
    EXPECT_TRUE(earlier.Holds('e'));
    EXPECT_TRUE(later.Holds('l'));
    EXPECT_EQ(later.ResidentKb(), kFileBytes / 1024);
}

} // namespace
