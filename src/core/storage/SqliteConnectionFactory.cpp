#include "storage/SqliteConnectionFactory.h"

#include "storage/AppFolders.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteConnectionPool.h"
#include "storage/SqliteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <stdexcept>

namespace qv {

namespace {
const QString kDbFileName = QStringLiteral("data.db");
constexpr std::array<const char*, 2> kSideSuffixes { "-wal", "-shm" };

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

void removeIfPresent(const QString& path)
{
    QFile file(path);
    if (file.exists() && !file.remove()) {
        fail(QStringLiteral("cannot delete ") + path + QStringLiteral(": ") + file.errorString());
    }
}

void copyOver(const QString& from, const QString& to)
{
    removeIfPresent(to);
    QFile source(from);
    if (!source.copy(to)) {
        fail(QStringLiteral("cannot copy ") + from + QStringLiteral(" to ") + to + QStringLiteral(": ")
            + source.errorString());
    }
}
} // namespace

SqliteConnectionFactory::SqliteConnectionFactory(const QString& dbPath)
    : m_dbPath(dbPath.isNull() ? ResolveDbPath(AppFolders::ProgramFolder(), ReadPointerDir()) : dbPath)
{
    AppFolders::CreatePrivateFolder(QFileInfo(m_dbPath).absolutePath());
    m_pool = std::make_shared<SqliteConnectionPool>(m_dbPath, BusyTimeout);
}

PooledConnection SqliteConnectionFactory::Open() const
{
    return Open(true);
}

PooledConnection SqliteConnectionFactory::OpenForCheck() const
{
    return Open(false);
}

PooledConnection SqliteConnectionFactory::Open(bool checkpointOnClose) const
{
    PooledConnection connection = m_pool->Take();
    try {
        // Set before the first statement: even the pragmas read a damaged file's header, and closing
        // after that would otherwise delete side files it could not make sense of.
        connection->SetCheckpointOnClose(checkpointOnClose);
        // Both hold per connection, so a pooled connection keeps them: they are set when it is new.
        // Cascading deletes need foreign keys on.
        if (!connection->IsSetUp()) {
            connection->Exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;"));
            connection->MarkSetUp();
        }
    } catch (...) {
        connection.Discard();
        throw;
    }
    return connection;
}

void SqliteConnectionFactory::ClearPool() const
{
    m_pool->Clear();
}

void SqliteConnectionFactory::ReleasePoolMemory() const
{
    m_pool->ReleaseMemory();
}

void SqliteConnectionFactory::Exec(SqliteConnection& connection, const QString& text)
{
    connection.Exec(text);
}

QString SqliteConnectionFactory::PortableDbPath(const QString& programFolder)
{
    const QString folder = programFolder.isNull() ? AppFolders::ProgramFolder() : programFolder;
    return QDir(QDir(folder).filePath(QStringLiteral("Data"))).filePath(kDbFileName);
}

QString SqliteConnectionFactory::ResolveDbPath(const QString& programFolder, const QString& pointerDir)
{
    const QString portable = PortableDbPath(programFolder);
    if (QFileInfo(portable).isFile()) {
        return portable;
    }
    if (!pointerDir.isEmpty() && QFileInfo(pointerDir).isDir()) {
        return QDir(pointerDir).filePath(kDbFileName);
    }
    return DefaultDbPath();
}

QString SqliteConnectionFactory::DefaultDbPath()
{
    return QDir(AppFolders::AppDataFolder()).filePath(kDbFileName);
}

QString SqliteConnectionFactory::PointerFilePath()
{
    return QDir(AppFolders::AppDataFolder()).filePath(QStringLiteral("datadir.txt"));
}

QString SqliteConnectionFactory::ReadPointerDir()
{
    QFile file(PointerFilePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return QString();
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    const QString text = QString::fromUtf8(bytes).trimmed();
    return text.isEmpty() ? QString() : text;
}

void SqliteConnectionFactory::WritePointer(const QString& folder)
{
    AppFolders::CreatePrivateFolder(AppFolders::AppDataFolder());
    QSaveFile file(PointerFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(folder.toUtf8()) < 0 || !file.commit()) {
        fail(QStringLiteral("cannot write ") + PointerFilePath() + QStringLiteral(": ") + file.errorString());
    }
}

void SqliteConnectionFactory::ClearPointer()
{
    removeIfPresent(PointerFilePath());
}

bool SqliteConnectionFactory::HoldsDataFile(const QString& targetFolder, const QString& sourceDbPath)
{
    const QString source = QFileInfo(sourceDbPath).canonicalFilePath();
    if (source.isEmpty()) {
        return false;
    }
    // As the system resolves the path, and as the folder is made (".." taken away by its text).
    const QString target = QDir(targetFolder).filePath(kDbFileName);
    return QFileInfo(target).canonicalFilePath() == source
        || QFileInfo(QDir::cleanPath(QFileInfo(target).absoluteFilePath())).canonicalFilePath() == source;
}

bool SqliteConnectionFactory::CopyDataFiles(const QString& sourceDbPath, const QString& targetFolder)
{
    if (!QFileInfo(sourceDbPath).isFile()) {
        fail(QStringLiteral("database file not found: ") + sourceDbPath);
    }
    // Copying over the target deletes it first, which here would be the source.
    if (HoldsDataFile(targetFolder, sourceDbPath)) {
        return false;
    }
    AppFolders::CreatePrivateFolder(targetFolder);
    const QString target = QDir(targetFolder).filePath(kDbFileName);
    copyOver(sourceDbPath, target);
    for (const char* suffix : kSideSuffixes) {
        const QString side = sourceDbPath + QLatin1String(suffix);
        const QString targetSide = target + QLatin1String(suffix);
        if (QFileInfo::exists(side)) {
            copyOver(side, targetSide);
        } else {
            removeIfPresent(targetSide); // a stale log next to the copy would be replayed into it
        }
    }
    return true;
}

void SqliteConnectionFactory::DeleteDataFiles(const QString& dbPath)
{
    removeIfPresent(dbPath);
    for (const char* suffix : kSideSuffixes) {
        removeIfPresent(dbPath + QLatin1String(suffix));
    }
}

} // namespace qv
