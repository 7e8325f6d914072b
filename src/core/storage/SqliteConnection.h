#pragma once

#include "storage/SqliteStatement.h"

#include <QString>
#include <chrono>
#include <functional>

struct sqlite3;

namespace qv {

class SqliteParams;

// One open SQLite connection, closed on destruction. Not for use by two threads at once.
class SqliteConnection {
public:
    using RowReader = std::function<void(const SqliteStatement&)>;

    // Opens the database file, creating it when missing, with extended result codes and the given
    // busy timeout. Throws SqliteError; nothing stays open when it fails.
    SqliteConnection(const QString& path, std::chrono::milliseconds busyTimeout);
    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&& other) noexcept;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Prepares one statement; the text must hold exactly one.
    SqliteStatement Prepare(const QString& text);

    // Runs a text of one or more statements in order, binding to each statement the parameters it
    // contains. onRow (may be empty) is called for every row any statement yields. Returns the number
    // of rows the text inserted, changed or deleted. Throws SqliteError, and std::invalid_argument for
    // a parameter the statement needs but params lacks.
    int Run(const QString& text, const SqliteParams& params, const RowReader& onRow = {});
    // Runs a parameterless text of one or more statements (pragmas, schema, transaction control).
    void Exec(const QString& text);

    qint64 LastInsertRowId() const;
    // True while an explicit transaction is open.
    bool InTransaction() const;
    // True while any statement made on this connection has not been finalized.
    bool HasLiveStatements() const;
    // True when the engine opened the database file for reading only, as it does silently when the file
    // may not be written.
    bool IsReadOnly() const;
    // With false, closing the last connection leaves the write-ahead log as it is instead of copying it
    // into the database file; used while a file may be damaged, so that it is set aside unchanged.
    void SetCheckpointOnClose(bool enabled);

private:
    void Close() noexcept;

    sqlite3* m_db = nullptr;
};

} // namespace qv
