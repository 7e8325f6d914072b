#include "StorageFixture.h"
#include "storage/AppDatabase.h"
#include "storage/SchemaMigrator.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteTransaction.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <chrono>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

class Recovery : public testing::StorageFixture {
public:
    static QByteArray RandomBytes(int size, quint32 seed)
    {
        QRandomGenerator generator(seed);
        QByteArray bytes(size, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(generator.bounded(256));
        }
        return bytes;
    }

    // A sound database of several pages, closed and checkpointed.
    QByteArray SoundDatabaseBytes()
    {
        {
            AppDatabase database(DbPath());
            database.Initialize();
            database.Execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                               "INSERT INTO activity_event(start_ts, duration_sec, app, title, activity_state) "
                               "SELECT 1000 + i, 5, 'app.exe', $t, 'Active' FROM n;"),
                SqliteParams().Add("$t", QString(200, QLatin1Char('x'))));
        }
        EXPECT_FALSE(QFile::exists(DbPath() + "-wal"));
        return ReadFile(DbPath());
    }

    // Whether the quick check finds the file sound. On a broken page the engine either lists problems or
    // stops with its damage error, depending on what the memory behind the page happens to hold; both
    // mean damaged.
    static bool PassesQuickCheck(const QString& path)
    {
        try {
            SqliteConnection raw(path, 0ms);
            return AppDatabase::QuickCheckOk(raw);
        } catch (const SqliteError& error) {
            if (!error.IsDamage()) {
                throw;
            }
            return false;
        }
    }

    static int UserVersion(const QString& path)
    {
        SqliteConnection connection(path, 0ms);
        return SchemaMigrator::GetUserVersion(connection);
    }
};

TEST_F(Recovery, DamagedFileIsSetAsideWithItsSideFilesAndAFreshDatabaseStarts)
{
    struct Case {
        const char* name;
        QByteArray (*make)(Recovery&);
        bool sideFiles;
    };
    const Case cases[] = {
        { "random bytes", [](Recovery&) { return RandomBytes(3 * 4096, 7); }, true },
        { "not a database", [](Recovery&) { return QByteArray("just some notes, not a database\n").repeated(300); },
            true },
        { "truncated",
            [](Recovery& self) {
                const QByteArray sound = self.SoundDatabaseBytes();
                return sound.left(sound.size() / 2);
            },
            false },
        { "broken page",
            [](Recovery& self) {
                {
                    SqliteConnection raw(self.DbPath(), 0ms);
                    raw.Run(
                        QStringLiteral("CREATE TABLE t (x TEXT);"
                                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
                                       "INSERT INTO t SELECT $x FROM n;"),
                        SqliteParams().Add("$x", QString(200, QLatin1Char('x'))));
                }
                // The cell pointers of the table's first leaf point outside the page, which the quick
                // check finds (with a list of problems or a damage error, see PassesQuickCheck).
                QByteArray bytes = ReadFile(self.DbPath());
                bytes.replace(2 * 4096 + 8, 16, QByteArray(16, '\xFF'));
                return bytes;
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqliteConnectionFactory::DeleteDataFiles(DbPath());
        for (const QString& old : QDir(Path("db")).entryList(QDir::Files)) {
            QFile::remove(QDir(Path("db")).filePath(old));
        }
        const QByteArray original = c.make(*this);
        WriteFile(DbPath(), original);
        const QByteArray wal = RandomBytes(5000, 11);
        const QByteArray shm = RandomBytes(32768, 13);
        if (c.sideFiles) {
            WriteFile(DbPath() + "-wal", wal);
            WriteFile(DbPath() + "-shm", shm);
        }

        if (QByteArray(c.name) == "broken page") {
            EXPECT_FALSE(PassesQuickCheck(DbPath()));
        }

        AppDatabase database(DbPath());
        const QDateTime before = QDateTime::currentDateTime();
        database.Initialize();
        const QDateTime after = QDateTime::currentDateTime();

        const QString moved = database.DamagedCopyPath();
        const QString stampFormat = QStringLiteral("yyyyMMdd-HHmmss");
        EXPECT_TRUE(moved == DbPath() + ".damaged-" + before.toString(stampFormat)
            || moved == DbPath() + ".damaged-" + after.toString(stampFormat))
            << moved.toStdString();
        EXPECT_EQ(ReadFile(moved), original) << "the damaged file is kept exactly as it was";
        if (c.sideFiles) {
            EXPECT_EQ(ReadFile(moved + "-wal"), wal);
            // The shared-memory file only indexes the log and the engine rebuilds it on open; it moves
            // along but need not keep its bytes.
            EXPECT_EQ(ReadFile(moved + "-shm").size(), shm.size());
        }
        EXPECT_EQ(UserVersion(DbPath()), SchemaMigrator::CurrentVersion);
        EXPECT_EQ(database.GetSetting(QStringLiteral("poll_interval_sec")), QStringLiteral("4"));
    }
}

TEST_F(Recovery, TakenStampIsNotOverwritten)
{
    WriteFile(DbPath(), "damaged");
    const QDateTime now(QDate(2024, 3, 9), QTime(7, 5, 3));
    WriteFile(DbPath() + ".damaged-20240309-070503", "earlier");
    EXPECT_THROW(AppDatabase::MoveDamagedFilesAside(DbPath(), now), std::runtime_error);
    EXPECT_EQ(ReadFile(DbPath() + ".damaged-20240309-070503"), "earlier");
    EXPECT_EQ(ReadFile(DbPath()), "damaged");

    const QDateTime later(QDate(2024, 3, 9), QTime(7, 5, 4));
    WriteFile(DbPath() + "-shm", "index");
    EXPECT_EQ(AppDatabase::MoveDamagedFilesAside(DbPath(), later), DbPath() + ".damaged-20240309-070504");
    EXPECT_EQ(ReadFile(DbPath() + ".damaged-20240309-070504-shm"), "index");
    EXPECT_FALSE(QFile::exists(DbPath() + ".damaged-20240309-070504-wal")) << "a missing side file is skipped";
}

TEST_F(Recovery, BusyFileAtStartIsAnErrorNotDamage)
{
    // Rollback journal mode, so that switching to write-ahead logging needs the lock the other holds.
    SqliteConnection holder(DbPath(), 0ms);
    holder.Exec(QStringLiteral("CREATE TABLE other (x INTEGER);"));
    SqliteTransaction transaction(holder);
    holder.Exec(QStringLiteral("INSERT INTO other VALUES (1);"));

    AppDatabase database(DbPath());
    try {
        database.Initialize();
        FAIL() << "a locked file must stop the start";
    } catch (const SqliteError& error) {
        EXPECT_TRUE(error.IsBusy()) << error.what();
    }
    EXPECT_TRUE(database.DamagedCopyPath().isNull());
    EXPECT_EQ(QDir(Path("db")).entryList({ QStringLiteral("*.damaged-*") }, QDir::Files).size(), 0);
}

// Takes from the calling thread the right to ignore file permissions (which root has), so that a file
// without write permission cannot be opened for writing by this thread either; gives it back at the end.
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

TEST_F(Recovery, WriteProtectedFileAtStartIsAnAccessErrorNotDamageNorAReadOnlyRun)
{
    {
        AppDatabase database(DbPath());
        database.Initialize();
    }
    const QByteArray file = QFile::encodeName(DbPath());
    const WithoutPermissionOverride asOrdinaryUser;
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);

    AppDatabase database(DbPath());
    try {
        database.Initialize();
        FAIL() << "a file that cannot be written must stop the start";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.Code(), SqliteError::Permission) << error.what();
        EXPECT_TRUE(error.Message().contains(DbPath())) << error.what();
    }
    EXPECT_TRUE(database.DamagedCopyPath().isNull());
    EXPECT_EQ(QDir(Path("db")).entryList({ QStringLiteral("*.damaged-*") }, QDir::Files).size(), 0);

    // Once the file may be written, the next start keeps what it writes: nothing read-only was left
    // behind, neither a pooled connection nor a shared-memory file.
    ASSERT_EQ(::chmod(file.constData(), 0644), 0);
    database.Initialize();
    database.SetSetting(QStringLiteral("last_page"), QStringLiteral("rules"));
    AppDatabase reopened(DbPath());
    reopened.Initialize();
    EXPECT_EQ(reopened.GetSetting(QStringLiteral("last_page")), QStringLiteral("rules"));
}

TEST_F(Recovery, SoundFileIsKeptAndInitializeCanRunAgain)
{
    AppDatabase database(DbPath());
    database.Initialize();
    database.SetSetting(QStringLiteral("last_page"), QStringLiteral("rules"));
    database.Initialize();
    EXPECT_TRUE(database.DamagedCopyPath().isNull());
    EXPECT_EQ(QDir(Path("db")).entryList({ QStringLiteral("*.damaged-*") }, QDir::Files).size(), 0);
    int journal = 0;
    database.Query<QString>(QStringLiteral("PRAGMA journal_mode;"), SqliteParams(), [&](const SqliteStatement& row) {
        ++journal;
        EXPECT_EQ(row.Text(0), QStringLiteral("wal"));
        return row.Text(0);
    });
    EXPECT_EQ(journal, 1);
}

} // namespace
} // namespace qv
