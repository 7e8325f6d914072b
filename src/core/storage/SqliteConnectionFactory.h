#pragma once

#include "storage/PooledConnection.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace qv {

class SqliteConnection;
class SqliteConnectionPool;

// Decides which database file the program uses, creates its folder, and hands out connections to it,
// all configured alike. Also the file operations that moving the data folder needs. Immutable after
// construction; Open may be called from any thread.
class SqliteConnectionFactory {
public:
    // How long a statement waits for a lock held by another connection before failing as busy.
    static constexpr std::chrono::milliseconds BusyTimeout { 1000 };

    // A null path finds the database: ResolveDbPath(program folder, ReadPointerDir()). A given path is
    // used unchanged. Creates the folder of the database (private to the user); throws
    // std::runtime_error when it cannot. Does not open or create the database file.
    explicit SqliteConnectionFactory(const QString& dbPath = QString());

    const QString& DbPath() const { return m_dbPath; }

    // A connection with foreign keys on and synchronous NORMAL. Returns to the pool when destroyed.
    // Throws SqliteError when the file cannot be opened or the pragmas fail; no connection is kept then.
    PooledConnection Open() const;
    // Like Open, but closing the connection neither copies the write-ahead log into the file nor
    // deletes the side files, so a file that may be damaged stays exactly as it was found. Once the file
    // is known to be sound, SetCheckpointOnClose(true) makes it an ordinary connection again.
    PooledConnection OpenForCheck() const;
    // Closes the idle pooled connections; those in use are closed when they come back.
    void ClearPool() const;
    // Empties the page caches of the idle pooled connections.
    void ReleasePoolMemory() const;

    // Runs one parameterless statement text on an open connection.
    static void Exec(SqliteConnection& connection, const QString& text);

    // The program folder (null: the real one) joined with "Data" and "data.db".
    static QString PortableDbPath(const QString& programFolder = QString());
    // The portable file if it exists, else "data.db" in the pointer folder if it names an existing
    // folder, else "data.db" in the default folder.
    static QString ResolveDbPath(const QString& programFolder, const QString& pointerDir);
    static QString DefaultDbPath();
    // The trimmed content of the pointer file; null when it is missing, blank or unreadable.
    static QString ReadPointerDir();
    static QString PointerFilePath();
    // Writes the folder path as the whole pointer file (UTF-8, no byte-order mark, no line break).
    static void WritePointer(const QString& folder);
    static void ClearPointer();
    // Whether the folder's "data.db" is the existing file sourceDbPath itself, however either path is
    // spelled (a trailing separator, "..", a symbolic link on the way).
    static bool HoldsDataFile(const QString& targetFolder, const QString& sourceDbPath);
    // Copies the database and its side files into targetFolder as "data.db", "data.db-wal" and
    // "data.db-shm", overwriting; a side file the source lacks is deleted from the target. When the
    // folder already holds the source (HoldsDataFile), answers false and changes nothing: the source is
    // never deleted. Throws std::runtime_error when the source is missing or a copy fails.
    static bool CopyDataFiles(const QString& sourceDbPath, const QString& targetFolder);
    // Deletes the database and its side files; a missing file is no error. Throws std::runtime_error
    // when an existing file cannot be deleted.
    static void DeleteDataFiles(const QString& dbPath);

private:
    PooledConnection Open(bool checkpointOnClose) const;

    QString m_dbPath;
    std::shared_ptr<SqliteConnectionPool> m_pool;
};

} // namespace qv
