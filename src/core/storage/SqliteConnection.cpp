#include "storage/SqliteConnection.h"

#include "storage/SqliteError.h"
#include "storage/SqliteParams.h"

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
    const int rc = sqlite3_open_v2(
        file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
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
{
}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept
{
    if (this != &other) {
        Close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

void SqliteConnection::Close() noexcept
{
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
    const QByteArray utf8 = text.toUtf8();
    const char* next = utf8.constData();
    const char* const end = next + utf8.size();
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(m_db);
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
        SqliteStatement statement(m_db, raw);
        statement.Bind(params);
        while (statement.Step()) {
            if (onRow) {
                onRow(statement);
            }
        }
    }
    return static_cast<int>(sqlite3_total_changes64(m_db) - changesBefore);
}

void SqliteConnection::Exec(const QString& text)
{
    Run(text, SqliteParams());
}

qint64 SqliteConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool SqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

bool SqliteConnection::HasLiveStatements() const
{
    return sqlite3_next_stmt(m_db, nullptr) != nullptr;
}

bool SqliteConnection::IsReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

void SqliteConnection::SetCheckpointOnClose(bool enabled)
{
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

} // namespace qv
