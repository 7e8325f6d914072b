#pragma once

#include "common/Event.h"
#include "storage/SqliteConnection.h"
#include "storage/SqliteConnectionFactory.h"
#include "storage/SqliteError.h"
#include "storage/SqliteParams.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

// The program's one way to its database: checks the file at start and recovers from a damaged one,
// keeps the key/value settings behind a cache, runs the stores' statements, and reports writes that
// failed without interrupting the user through SaveFailed. Every operation may be called from any
// thread; each opens its own pooled connection and gives it back before returning.
class AppDatabase {
public:
    // A null path finds the database as SqliteConnectionFactory does. Does no database work.
    explicit AppDatabase(const QString& dbPath = QString());

    const SqliteConnectionFactory& Connections() const { return m_connections; }

    // Opens, checks and migrates the database. A damaged file (quick check not "ok", or the engine
    // reporting it corrupt or not a database) is moved aside and a fresh database takes its place; any
    // other failure, a busy file included, is thrown on. A file that may not be written is such a
    // failure (SqliteError::Permission), never a run that keeps nothing.
    void Initialize();
    // The path the damaged file was moved to by Initialize, or null.
    QString DamagedCopyPath() const;

    // The stored value, or null when the key is absent. Cached after the first read; throws on a
    // failed read.
    QString GetSetting(const QString& key);
    // Stores a non-null value. Never throws a SQLite error: a failed write raises SaveFailed and the
    // value stays in the cache for the rest of the run.
    void SetSetting(const QString& key, const QString& value);

    // Raised on the writing thread when a write that must not interrupt the user failed.
    Event<const SqliteError&> SaveFailed;
    // Raises SaveFailed; errors of its handlers are dropped so that a failed save never interrupts.
    void ReportSaveFailure(const SqliteError& error);

    // Runs a statement text; returns the number of rows changed. Throws on failure.
    int Execute(const QString& text, const SqliteParams& params = SqliteParams());
    // Runs a text ending in "SELECT last_insert_rowid();" and returns the first column of its first row
    // (0 when there is none).
    qint64 ExecuteInsert(const QString& text, const SqliteParams& params = SqliteParams());
    // The reader's value for every row, in row order. reader: T(const SqliteStatement&).
    template <typename T, typename Reader>
    std::vector<T> Query(const QString& text, const SqliteParams& params, Reader&& reader)
    {
        std::vector<T> rows;
        ForEachRow(text, params, [&](const SqliteStatement& row) { rows.push_back(reader(row)); });
        return rows;
    }
    // Calls onRow for every row, in row order.
    void ForEachRow(const QString& text, const SqliteParams& params, const SqliteConnection::RowReader& onRow);
    // The reader's value for the first row, or nothing when there is no row.
    template <typename T, typename Reader>
    std::optional<T> QueryOne(const QString& text, const SqliteParams& params, Reader&& reader)
    {
        std::optional<T> first;
        ForEachRow(text, params, [&](const SqliteStatement& row) {
            if (!first) {
                first = reader(row);
            }
        });
        return first;
    }

    // True only when "PRAGMA quick_check;" answers exactly one row "ok".
    static bool QuickCheckOk(SqliteConnection& connection);
    // Moves the database and its side files to dbPath + ".damaged-" + now as "yyyyMMdd-HHmmss" (side
    // files keep their suffix after the stamp) and returns that path. Throws std::runtime_error when a
    // file cannot be moved, e.g. because the target name is taken.
    static QString MoveDamagedFilesAside(const QString& dbPath, const QDateTime& now);

private:
    void RefuseReadOnlyFile() const;
    bool OpenAndMigrate();
    void StartFreshAfterDamage();

    SqliteConnectionFactory m_connections;
    mutable std::mutex m_initMutex; // held for the whole of Initialize; guards m_damagedCopyPath
    QString m_damagedCopyPath;
    std::mutex m_settingsMutex; // guards m_settings (never held during database work)
    QHash<QString, std::optional<QString>> m_settings; // absent key cached as nullopt
};

} // namespace qv
