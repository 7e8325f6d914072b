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
        file.write(QByteArray(kFileBytes, fill));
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

    // Reads every page; answers whether each byte holds the fill.
    bool Holds(char fill) const
    {
        for (qsizetype i = 0; i < kFileBytes; ++i) {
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

TEST(MappedFilesTest, HandsBackThePagesOfFilesNotKeptAndTheirContentReadsAgain)
{
    // Beside the test rather than in the temporary folder, which may live in memory, where there is no
    // file to read the pages back from.
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("mapped-files-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const QString keptPath = folder.filePath(QStringLiteral("kept.bin"));
    const QString droppedPath = folder.filePath(QStringLiteral("dropped.bin"));
    QSet<QString> keep = MappedFiles::Current();
    ASSERT_FALSE(keep.contains(keptPath));
    MappedFile kept(keptPath, 'k');
    MappedFile dropped(droppedPath, 'd');
    const QSet<QString> now = MappedFiles::Current();
    EXPECT_TRUE(now.contains(keptPath));
    EXPECT_TRUE(now.contains(droppedPath));
    ASSERT_TRUE(kept.Holds('k'));
    ASSERT_TRUE(dropped.Holds('d'));
    ASSERT_EQ(dropped.ResidentKb(), kFileBytes / 1024);

    keep.insert(keptPath);
    if (MappedFiles::PageOutAllBut(keep) == 0) {
        GTEST_SKIP() << "this kernel cannot hand pages back";
    }
    EXPECT_EQ(kept.ResidentKb(), kFileBytes / 1024);
    EXPECT_LT(dropped.ResidentKb(), kFileBytes / 1024 / 4);
    EXPECT_TRUE(dropped.Holds('d'));
    EXPECT_EQ(dropped.ResidentKb(), kFileBytes / 1024);
}

} // namespace
