#pragma once

#include "storage/SqliteStatement.h"

#include <QHashFunctions> // std::hash<QString>, before the map below uses it
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace qv {

class SqliteParams;

// One open SQLite connection, closed on destruction. Not for use by two threads at once.
//
// Run keeps the statements it prepared, per text, and runs them again when the same text comes back, so
// an operation that the program repeats (every tick writes and reads the same few texts) is parsed once
// per connection. The cache holds at most StatementCacheTexts texts; past that the least recently run
// one is finalized. SQLite prepares a kept statement again by itself when the schema changed.
class SqliteConnection {
public:
    using RowReader = std::function<void(const SqliteStatement&)>;

    static constexpr std::size_t StatementCacheTexts = 64;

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
    // a parameter the statement needs but params lacks. The text's statements are kept for its next run
    // once the whole text ran; a text run again from inside its own onRow is prepared afresh.
    int Run(const QString& text, const SqliteParams& params, const RowReader& onRow = {});
    // Runs a parameterless text of one or more statements (pragmas, schema, transaction control) once:
    // its statements are not kept.
    void Exec(const QString& text);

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
    // Gives back the memory of the connection's page cache that no statement holds; the cache fills
    // again as the next reads need it.
    void ReleaseMemory() noexcept;

    // Whether whoever hands out this connection has set it up (the per-connection pragmas); false for a
    // newly opened connection.
    bool IsSetUp() const { return m_setUp; }
    void MarkSetUp() { m_setUp = true; }

    // How many statements this connection has prepared since it was opened.
    std::uint64_t PreparedCount() const { return m_preparedCount; }
    // How many texts the statement cache holds.
    std::size_t CachedTextCount() const { return static_cast<std::size_t>(m_cache.size()); }

private:
    struct CachedText {
        std::vector<sqlite3_stmt*> statements; // in text order
        std::uint64_t lastRun = 0;
        bool running = false;
    };

    int RunCached(CachedText& cached, const SqliteParams& params, const RowReader& onRow);
    int RunPrepared(const QString& text, const SqliteParams& params, const RowReader& onRow, bool keep);
    void Keep(const QString& text, std::vector<sqlite3_stmt*> statements);
    void Close() noexcept;

    sqlite3* m_db = nullptr;
    bool m_setUp = false;
    std::uint64_t m_preparedCount = 0;
    std::uint64_t m_runs = 0;
    std::unordered_map<QString, CachedText> m_cache; // keyed by the whole text
};

} // namespace qv
