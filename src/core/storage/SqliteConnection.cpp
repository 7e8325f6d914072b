#include "storage/SqliteConnection.h"

#include "storage/SqliteError.h"
#include "storage/SqliteParams.h"

#include <QScopeGuard>
#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {
[[noreturn]] void throwError(sqlite3* db, int rc)
{
    throw SqliteError(
        rc, db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
}
} // namespace

SqliteConnection::SqliteConnection(const QString& path, std::chrono::milliseconds busyTimeout)
{
    const QByteArray file = path.toUtf8();
    sqlite3* db = nullptr;
    // A connection is used by one thread at a time (the pool hands each to one caller), so the engine's
    // own lock around every call on it is pure cost: a read takes and drops it for every column of every
    // row.
    const int rc = sqlite3_open_v2(file.constData(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message
            = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqliteError(rc, message + QStringLiteral(" (") + path + QStringLiteral(")"));
    }
    m_db = db;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, static_cast<int>(busyTimeout.count()));
}

SqliteConnection::~SqliteConnection()
{
    Close();
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_setUp(std::exchange(other.m_setUp, false))
    , m_preparedCount(std::exchange(other.m_preparedCount, 0))
    , m_runs(std::exchange(other.m_runs, 0))
    , m_cache(std::move(other.m_cache))
{
    other.m_cache.clear();
}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept
{
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
        m_setUp = std::exchange(other.m_setUp, false);
        m_preparedCount = std::exchange(other.m_preparedCount, 0);
        m_runs = std::exchange(other.m_runs, 0);
        m_cache = std::move(other.m_cache);
        other.m_cache.clear();
    }
    return *this;
}

void SqliteConnection::Close() noexcept
{
    for (auto& [text, cached] : m_cache) {
        for (sqlite3_stmt* raw : cached.statements) {
            sqlite3_finalize(raw);
        }
    }
    m_cache.clear();
    if (m_db != nullptr) {
        // close_v2 defers the close until any statement still alive is finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

SqliteStatement SqliteConnection::Prepare(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), 0, &raw, &tail);
    if (rc != SQLITE_OK) {
        throwError(m_db, rc);
    }
    SqliteStatement statement(m_db, raw);
    if (raw == nullptr) {
        throw std::invalid_argument("empty statement text");
    }
    for (const char* rest = tail; rest != nullptr && rest < utf8.constData() + utf8.size(); ++rest) {
        if (!QChar::isSpace(static_cast<uchar>(*rest)) && *rest != ';') {
            throw std::invalid_argument("Prepare takes a single statement");
        }
    }
    return statement;
}

int SqliteConnection::Run(const QString& text, const SqliteParams& params, const RowReader& onRow)
{
    const auto cached = m_cache.find(text);
    if (cached != m_cache.end() && !cached->second.running) {
        return RunCached(cached->second, params, onRow);
    }
    return RunPrepared(text, params, onRow, /*keep=*/cached == m_cache.end());
}

void SqliteConnection::Exec(const QString& text)
{
    RunPrepared(text, SqliteParams(), {}, /*keep=*/false);
}

int SqliteConnection::RunCached(CachedText& cached, const SqliteParams& params, const RowReader& onRow)
{
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
    cached.running = true;
    cached.lastRun = ++m_runs;
    const auto done = qScopeGuard([&cached] { cached.running = false; });
    for (sqlite3_stmt* raw : cached.statements) {
        SqliteStatement statement(m_db, raw, SqliteStatement::Ownership::Borrowed);
        statement.Bind(params);
        while (statement.Step()) {
            if (onRow) {
                onRow(statement);
            }
        }
    }
    return static_cast<int>(sqlite3_total_changes64(m_db) - changesBefore);
}

int SqliteConnection::RunPrepared(const QString& text, const SqliteParams& params, const RowReader& onRow, bool keep)
{
    const QByteArray utf8 = text.toUtf8();
    const char* next = utf8.constData();
    const char* const end = next + utf8.size();
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
    std::vector<sqlite3_stmt*> prepared; // finalized here unless kept
    auto finalize = qScopeGuard([&prepared] {
        for (sqlite3_stmt* raw : prepared) {
            sqlite3_finalize(raw);
        }
    });
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, next, static_cast<int>(end - next), 0, &raw, &tail);
        if (rc != SQLITE_OK) {
            throwError(m_db, rc);
        }
        next = tail;
        if (raw == nullptr) {
            continue; // white space or a comment
        }
        ++m_preparedCount;
        prepared.push_back(raw);
        SqliteStatement statement(m_db, raw, SqliteStatement::Ownership::Borrowed);
        statement.Bind(params);
        while (statement.Step()) {
            if (onRow) {
                onRow(statement);
            }
        }
    }
    const int changes = static_cast<int>(sqlite3_total_changes64(m_db) - changesBefore);
    if (keep && !prepared.empty() && !m_cache.contains(text)) {
        finalize.dismiss();
        Keep(text, std::move(prepared));
    }
    return changes;
}

void SqliteConnection::Keep(const QString& text, std::vector<sqlite3_stmt*> statements)
{
    if (m_cache.size() >= StatementCacheTexts) {
        auto oldest = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            if (!it->second.running && (oldest == m_cache.end() || it->second.lastRun < oldest->second.lastRun)) {
                oldest = it;
            }
        }
        if (oldest == m_cache.end()) {
            for (sqlite3_stmt* raw : statements) {
                sqlite3_finalize(raw);
            }
            return;
        }
        for (sqlite3_stmt* raw : oldest->second.statements) {
            sqlite3_finalize(raw);
        }
        m_cache.erase(oldest);
    }
    m_cache.emplace(text, CachedText { .statements = std::move(statements), .lastRun = ++m_runs, .running = false });
}

bool SqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

bool SqliteConnection::HasLiveStatements() const
{
    std::size_t kept = 0;
    for (const auto& [text, cached] : m_cache) {
        if (cached.running) {
            return true;
        }
        kept += cached.statements.size();
    }
    std::size_t all = 0;
    for (sqlite3_stmt* raw = sqlite3_next_stmt(m_db, nullptr); raw != nullptr; raw = sqlite3_next_stmt(m_db, raw)) {
        if (sqlite3_stmt_busy(raw) != 0) {
            return true;
        }
        ++all;
    }
    return all > kept;
}

bool SqliteConnection::IsReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void SqliteConnection::ReleaseMemory() noexcept
{
    if (m_db != nullptr) {
        sqlite3_db_release_memory(m_db);
    }
}

void SqliteConnection::SetCheckpointOnClose(bool enabled)
{
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

} // namespace qv
