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

    FolderAccess::GrantModify(folder, FolderAccess::CurrentUserSid());

    struct stat status { };
    ASSERT_EQ(stat(QFile::encodeName(inner).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0700, 0700u);
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0600, 0600u);

    // A missing folder is created.
    const QString fresh = dir.filePath(QStringLiteral("new/folder"));
    FolderAccess::GrantModify(fresh, FolderAccess::CurrentUserSid());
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

TEST(FolderAccessTest, AnAccountThatDoesNotOwnTheFolderIsAPlatformError)
{
    QTemporaryDir dir;
    // An existing account other than the current one (root, or the current user when that is root).
    const QString other = geteuid() == 0 ? QStringLiteral("65534") : QStringLiteral("0");
    EXPECT_THROW(FolderAccess::GrantModify(dir.path(), other), std::system_error);
}

} // namespace
