#include "StorageFixture.h"
#include "storage/AppFolders.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteConnectionFactory.h"
#include "storage/SqliteError.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteTransaction.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <chrono>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class ConnectionFactory : public testing::StorageFixture {
protected:
    QString PortableFile() const { return Path("program/Data/data.db"); }
    QString DefaultFile() const { return Path("roaming/Quintavel/data.db"); }
    QString PointerFile() const { return Path("roaming/Quintavel/datadir.txt"); }

    void MakePortableFile()
    {
        ASSERT_TRUE(QDir().mkpath(Path("program/Data")));
        WriteFile(PortableFile(), QByteArray());
    }
    void WritePointerBytes(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(Path("roaming/Quintavel")));
        WriteFile(PointerFile(), bytes);
    }

    static mode_t Mode(const QString& path)
    {
        struct stat info { };
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    }
};

TEST_F(ConnectionFactory, ResolvesPortableThenPointerThenDefault)
{
    ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
    const QString elsewhere = Path("elsewhere");
    const QString program = Path("program");

    EXPECT_EQ(SqliteConnectionFactory::ResolveDbPath(program, QString()), DefaultFile());
    EXPECT_EQ(SqliteConnectionFactory::ResolveDbPath(program, elsewhere), QDir(elsewhere).filePath("data.db"));
    EXPECT_EQ(SqliteConnectionFactory::ResolveDbPath(program, Path("deleted")), DefaultFile());
    EXPECT_EQ(SqliteConnectionFactory::ResolveDbPath(program, QStringLiteral("")), DefaultFile());

    ASSERT_TRUE(QDir().mkpath(Path("program/Data")));
    EXPECT_EQ(SqliteConnectionFactory::ResolveDbPath(program, elsewhere), QDir(elsewhere).filePath("data.db"))
        << "an empty Data folder is not portable mode";
    MakePortableFile();
    EXPECT_EQ(SqliteConnectionFactory::ResolveDbPath(program, elsewhere), PortableFile());
    EXPECT_EQ(SqliteConnectionFactory::PortableDbPath(), PortableFile());
}

TEST_F(ConnectionFactory, ReadsPointerTrimmedAndWithoutByteOrderMark)
{
    EXPECT_TRUE(SqliteConnectionFactory::ReadPointerDir().isNull());
    const QByteArray folder = Path("elsewhere").toUtf8();
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        { "  " + folder + "  \n", Path("elsewhere") },
        { "\xEF\xBB\xBF" + folder, Path("elsewhere") },
        { "\t\r\n ", QString() },
        { QByteArray(), QString() },
    };
    for (const Case& c : cases) {
        WritePointerBytes(c.bytes);
        EXPECT_EQ(SqliteConnectionFactory::ReadPointerDir(), c.expected) << c.bytes.toStdString();
    }
}

TEST_F(ConnectionFactory, NullPathFindsTheDatabaseThroughThePointer)
{
    ASSERT_TRUE(QDir().mkpath(Path("moved")));
    SqliteConnectionFactory::WritePointer(Path("moved"));
    EXPECT_EQ(ReadFile(PointerFile()), Path("moved").toUtf8()) << "whole content, no BOM, no line break";
    EXPECT_EQ(SqliteConnectionFactory().DbPath(), Path("moved/data.db"));

    ASSERT_TRUE(QDir(Path("moved")).removeRecursively());
    EXPECT_EQ(SqliteConnectionFactory().DbPath(), DefaultFile()) << "a pointer to a deleted folder falls back";
    EXPECT_TRUE(QFileInfo(Path("roaming/Quintavel")).isDir());

    SqliteConnectionFactory::ClearPointer();
    EXPECT_FALSE(QFile::exists(PointerFile()));
    SqliteConnectionFactory::ClearPointer(); // nothing to delete: no error
}

TEST_F(ConnectionFactory, GivenPathIsUsedEvenWhenAPortableFileExists)
{
    MakePortableFile();
    const QString scratch = AppFolders::ScratchDbPath();
    EXPECT_EQ(scratch, Path("temp/Quintavel-sim/data.db"));
    EXPECT_EQ(SqliteConnectionFactory(scratch).DbPath(), scratch);
    EXPECT_FALSE(QFile::exists(scratch)) << "the constructor does not create the database file";
}

TEST_F(ConnectionFactory, FoldersItCreatesArePrivate)
{
    SqliteConnectionFactory factory(Path("new/deeper/data.db"));
    EXPECT_EQ(Mode(Path("new")), 0700U);
    EXPECT_EQ(Mode(Path("new/deeper")), 0700U);

    AppFolders::ScratchDbPath();
    EXPECT_EQ(Mode(Path("temp/Quintavel-sim")), 0700U);

    // An existing scratch folder of ours that others could enter is made private.
    ASSERT_EQ(::chmod(QFile::encodeName(Path("temp/Quintavel-sim")).constData(), 0777), 0);
    AppFolders::ScratchDbPath();
    EXPECT_EQ(Mode(Path("temp/Quintavel-sim")), 0700U);

    SqliteConnectionFactory::WritePointer(Path("new"));
    EXPECT_EQ(Mode(Path("roaming/Quintavel")), 0700U);
}

TEST_F(ConnectionFactory, ScratchFolderThatIsALinkIsRefused)
{
    ASSERT_TRUE(QDir().mkpath(Path("attacker")));
    ASSERT_EQ(::chmod(QFile::encodeName(Path("attacker")).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(Path("attacker"), Path("temp/Quintavel-sim")));
    EXPECT_THROW(AppFolders::ScratchDbPath(), std::runtime_error);
    EXPECT_EQ(Mode(Path("attacker")), 0755U) << "the link's target is left alone";
}

TEST_F(ConnectionFactory, ScratchFolderOwnedBySomeoneElseIsRefused)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand a folder to another user";
    }
    ASSERT_TRUE(QDir().mkpath(Path("temp/Quintavel-sim")));
    ASSERT_EQ(::chown(QFile::encodeName(Path("temp/Quintavel-sim")).constData(), 65534, 65534), 0);
    EXPECT_THROW(AppFolders::ScratchDbPath(), std::runtime_error);
}

TEST_F(ConnectionFactory, CopyReplacesStaleSideFilesAndDeleteSkipsMissingOnes)
{
    WriteFile(DbPath(), "main");
    WriteFile(DbPath() + "-shm", "shared");
    ASSERT_TRUE(QDir().mkpath(Path("target")));
    WriteFile(Path("target/data.db"), "old");
    WriteFile(Path("target/data.db-wal"), "stale log");

    SqliteConnectionFactory::CopyDataFiles(DbPath(), Path("target"));
    EXPECT_EQ(ReadFile(Path("target/data.db")), "main");
    EXPECT_EQ(ReadFile(Path("target/data.db-shm")), "shared");
    EXPECT_FALSE(QFile::exists(Path("target/data.db-wal"))) << "a stale log would be replayed into the copy";
    EXPECT_TRUE(QFile::exists(DbPath())) << "the source stays";

    EXPECT_THROW(SqliteConnectionFactory::CopyDataFiles(Path("missing/data.db"), Path("target")), std::runtime_error);

    SqliteConnectionFactory::DeleteDataFiles(Path("target/data.db"));
    EXPECT_TRUE(QDir(Path("target")).isEmpty());
    SqliteConnectionFactory::DeleteDataFiles(Path("target/data.db"));
}

TEST_F(ConnectionFactory, CopyIntoTheFolderThatHoldsTheSourceChangesNothing)
{
    WriteFile(DbPath(), "main");
    WriteFile(DbPath() + "-wal", "log");
    const QString folder = QFileInfo(DbPath()).absolutePath();
    ASSERT_TRUE(QFile::link(folder, Path("link")));
    const QStringList spellings { folder, folder + u'/', folder + "/../" + QFileInfo(folder).fileName(),
        folder + "/missing/..", Path("link") };
    for (const QString& spelling : spellings) {
        EXPECT_TRUE(SqliteConnectionFactory::HoldsDataFile(spelling, DbPath())) << spelling.toStdString();
        EXPECT_FALSE(SqliteConnectionFactory::CopyDataFiles(DbPath(), spelling)) << spelling.toStdString();
        EXPECT_EQ(ReadFile(DbPath()), "main");
        EXPECT_EQ(ReadFile(DbPath() + "-wal"), "log");
    }
    EXPECT_FALSE(SqliteConnectionFactory::HoldsDataFile(Path("target"), DbPath()));
    EXPECT_TRUE(SqliteConnectionFactory::CopyDataFiles(DbPath(), Path("target")));
    EXPECT_FALSE(SqliteConnectionFactory::HoldsDataFile(Path("target"), DbPath())) << "a copy is another file";
}

// The pragmas hold per connection: a new connection gets them, a pooled one keeps them without running
// them again, and a connection opened after the pool was cleared gets them anew.
TEST_F(ConnectionFactory, EveryConnectionGetsForeignKeysAndNormalSyncOnce)
{
    SqliteConnectionFactory factory(DbPath());
    const auto expectPragmas = [](SqliteConnection& connection) {
        int foreignKeys = -1;
        int synchronous = -1;
        connection.Run(QStringLiteral("PRAGMA foreign_keys;"), SqliteParams(),
            [&](const SqliteStatement& row) { foreignKeys = row.Int(0); });
        connection.Run(QStringLiteral("PRAGMA synchronous;"), SqliteParams(),
            [&](const SqliteStatement& row) { synchronous = row.Int(0); });
        EXPECT_EQ(foreignKeys, 1);
        EXPECT_EQ(synchronous, 1); // NORMAL
    };

    SqliteConnection* first = nullptr;
    std::uint64_t prepared = 0;
    {
        PooledConnection connection = factory.Open();
        first = &*connection;
        expectPragmas(*connection);
        prepared = connection->PreparedCount();
    }
    {
        PooledConnection connection = factory.Open();
        ASSERT_EQ(&*connection, first) << "the pooled connection is reused";
        EXPECT_EQ(connection->PreparedCount(), prepared) << "a pooled connection does not run the pragmas again";
        expectPragmas(*connection);
    }
    factory.ClearPool();
    PooledConnection fresh = factory.Open();
    EXPECT_EQ(fresh->PreparedCount(), 2U) << "a new connection runs the two pragmas";
    expectPragmas(*fresh);
}

// A read through a pooled connection leaves its pages cached; releasing the pool's memory empties the
// cache of the idle connection, which then reads on as before.
TEST_F(ConnectionFactory, ReleasingThePoolsMemoryEmptiesTheIdleConnectionsCache)
{
    SqliteConnectionFactory factory(DbPath());
    const auto total = [&factory] {
        PooledConnection connection = factory.Open();
        qint64 sum = -1;
        connection->Run(QStringLiteral("SELECT sum(length(b)) FROM t;"), SqliteParams(),
            [&](const SqliteStatement& row) { sum = row.Int64(0); });
        return sum;
    };
    {
        PooledConnection connection = factory.Open();
        connection->Exec(
            QStringLiteral("CREATE TABLE t(b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 1500) INSERT INTO t SELECT randomblob(1000) FROM n;"));
    }
    EXPECT_EQ(total(), 1'500'000);
    const sqlite3_int64 cached = sqlite3_memory_used();

    factory.ReleasePoolMemory();
    EXPECT_LT(sqlite3_memory_used(), cached - 1'000'000) << "about 1.5 MB of pages were cached";
    EXPECT_EQ(total(), 1'500'000);
}

TEST_F(ConnectionFactory, WriteWaitsAboutASecondForAnotherWriterThenFailsAsBusy)
{
    SqliteConnectionFactory factory(DbPath());
    {
        PooledConnection setup = factory.Open();
        setup->Exec(QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE t (x INTEGER);"));
    }
    SqliteConnection holder(DbPath(), 0ms);
    SqliteTransaction transaction(holder);
    holder.Exec(QStringLiteral("INSERT INTO t VALUES (1);"));

    PooledConnection writer = factory.Open();
    QElapsedTimer timer;
    timer.start();
    try {
        writer->Exec(QStringLiteral("INSERT INTO t VALUES (2);"));
        FAIL() << "the write did not wait for the lock";
    } catch (const SqliteError& error) {
        EXPECT_TRUE(error.IsBusy()) << error.what();
        EXPECT_FALSE(error.IsDamage());
    }
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace
} // namespace qv
