#include "hosting/DataWriteProblem.h"

#include "storage/SqliteError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {
namespace {

// Takes from the calling thread the right to ignore file permissions (which root has), so that the
// permissions below hold for it as for an ordinary user; gives it back at the end.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride()
    {
        EXPECT_EQ(::syscall(SYS_capget, &m_header, m_saved), 0);
        __user_cap_data_struct reduced[2] = { m_saved[0], m_saved[1] };
        reduced[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        EXPECT_EQ(::syscall(SYS_capset, &m_header, reduced), 0);
    }
    ~WithoutPermissionOverride() { ::syscall(SYS_capset, &m_header, m_saved); }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct m_header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct m_saved[2] {};
};

std::exception_ptr Failure(int code)
{
    return std::make_exception_ptr(SqliteError(code, QStringLiteral("failed")));
}

class DataWriteProblemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(Folder()));
        QFile file(DbPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        ::chmod(QFile::encodeName(Folder()).constData(), 0700);
        ::chmod(QFile::encodeName(DbPath()).constData(), 0600);
    }

    QString Folder() const { return QDir(m_root.path()).filePath(QStringLiteral("data")); }
    QString DbPath() const { return QDir(Folder()).filePath(QStringLiteral("data.db")); }
    static void Chmod(const QString& path, mode_t mode)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

private:
    QTemporaryDir m_root;
};

TEST_F(DataWriteProblemTest, NamesTheFileOrFolderThatCannotBeWrittenAndWhatToDo)
{
    const WithoutPermissionOverride asOrdinaryUser;
    {
        SCOPED_TRACE("read-only file");
        Chmod(DbPath(), 0444);
        const std::optional<DataWriteProblem> problem = DataWriteProblem::Diagnose(DbPath(), Failure(3));
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->Path(), DbPath());
        EXPECT_TRUE(problem->Why().startsWith(QStringLiteral("The data file is read-only for your user")))
            << problem->Why().toStdString();
        EXPECT_TRUE(problem->WhatToDo().contains(QStringLiteral("chmod u+w \"") + DbPath() + QLatin1Char('"')));
        EXPECT_TRUE(problem->Text().contains(DbPath()));
        Chmod(DbPath(), 0600);
    }
    {
        SCOPED_TRACE("folder without write permission");
        Chmod(Folder(), 0555);
        const std::optional<DataWriteProblem> problem = DataWriteProblem::Diagnose(DbPath(), Failure(14));
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->Path(), Folder());
        EXPECT_EQ(problem->Why(), QStringLiteral("Your user may not write in the data folder."));
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("data.db") })
            << "the check leaves nothing behind";
        // A folder that is missing and cannot be made there.
        const QString missing = QDir(Folder()).filePath(QStringLiteral("inner/data.db"));
        const std::optional<DataWriteProblem> absent = DataWriteProblem::Diagnose(missing, Failure(14));
        ASSERT_TRUE(absent.has_value());
        EXPECT_EQ(absent->Path(), QDir(Folder()).filePath(QStringLiteral("inner")));
        Chmod(Folder(), 0700);
    }
    {
        SCOPED_TRACE("full disk, as the engine reported it");
        const std::optional<DataWriteProblem> problem = DataWriteProblem::Diagnose(DbPath(), Failure(13));
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->Why(), QStringLiteral("The disk that holds it is full."));
    }
    {
        SCOPED_TRACE("everything writable: another cause, not told as a write problem");
        EXPECT_FALSE(DataWriteProblem::Diagnose(DbPath(), Failure(5)).has_value());
        EXPECT_FALSE(
            DataWriteProblem::Diagnose(DbPath(), std::make_exception_ptr(std::runtime_error("x"))).has_value());
    }
}

} // namespace
} // namespace qv
