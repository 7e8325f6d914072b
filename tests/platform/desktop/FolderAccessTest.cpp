#include "linux/FolderAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace qv;

namespace {

TEST(FolderAccessTest, GrantsTheOwnerWriteRightsOnTheFolderAndItsContent)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data/portable"));
    const QString inner = dir.filePath(QStringLiteral("data/portable/sub"));
    ASSERT_TRUE(QDir().mkpath(inner));
    const QString file = inner + QStringLiteral("/data.db");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0400), 0);
    ASSERT_EQ(chmod(QFile::encodeName(inner).constData(), 0500), 0);

    FolderAccess::GrantModify(folder, FolderAccess::CurrentUserId());

    struct stat status { };
    ASSERT_EQ(stat(QFile::encodeName(inner).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0700, 0700u);
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0600, 0600u);

    // A missing folder is created.
    const QString fresh = dir.filePath(QStringLiteral("new/folder"));
    FolderAccess::GrantModify(fresh, FolderAccess::CurrentUserId());
    EXPECT_TRUE(QFileInfo(fresh).isDir());
}

TEST(FolderAccessTest, RefusesWhatIsNoUserAccountAndChangesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("never"));
    try {
        FolderAccess::GrantModify(folder, QStringLiteral("4000000000"));
        FAIL() << "granted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "4000000000 is not a user account.");
    }
    for (const QString& bad :
        { QStringLiteral("S-1-5-32-544"), QString(), QStringLiteral(" 0"), QStringLiteral("-1") }) {
        EXPECT_THROW(FolderAccess::GrantModify(folder, bad), std::invalid_argument) << bad.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

uid_t OwnerOf(const QString& path)
{
    struct stat status { };
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

// A folder of a third account is not the elevated step's to give: refused and left as it is.
TEST(FolderAccessTest, AFolderOfAnotherAccountIsRefusedAndKept)
{
    QTemporaryDir dir;
    // As root, a folder of an unused id given to nobody (65534); otherwise the user's own folder given
    // to root.
    const QString folder = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const uid_t owner = geteuid() == 0 ? 12345 : geteuid();
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(folder).constData(), owner, owner), 0);
    }
    const QString other = geteuid() == 0 ? QStringLiteral("65534") : QStringLiteral("0");
    EXPECT_THROW(FolderAccess::GrantModify(folder, other), std::system_error);
    EXPECT_EQ(OwnerOf(folder), owner);
}

// The elevated step runs as root for the signed-in user: the folder it leaves is that user's, whether
// it made the folder or found one of root's; a link in the folder's place is refused and its target
// kept.
TEST(FolderAccessTest, AsRootTheFolderIsHandedToTheUser)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "handing a folder to another account needs root";
    }
    const uid_t nobody = 65534;
    QTemporaryDir dir;
    const auto modeOf = [](const QString& path) {
        struct stat status { };
        return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0u;
    };

    const QString fresh = dir.filePath(QStringLiteral("program/Data"));
    FolderAccess::GrantModify(fresh, QStringLiteral("65534"));
    EXPECT_EQ(OwnerOf(fresh), nobody);
    EXPECT_EQ(modeOf(fresh), 0700u);

    const QString found = dir.filePath(QStringLiteral("found/Data"));
    ASSERT_TRUE(QDir().mkpath(found));
    ASSERT_EQ(chmod(QFile::encodeName(found).constData(), 0555), 0);
    FolderAccess::GrantModify(found + QStringLiteral("/"), QStringLiteral("65534"));
    EXPECT_EQ(OwnerOf(found), nobody);
    EXPECT_EQ(modeOf(found) & 0700, 0700u);

    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("linked/Data"));
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_THROW(FolderAccess::GrantModify(link, QStringLiteral("65534")), std::system_error);
    EXPECT_EQ(OwnerOf(target), 0u);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
