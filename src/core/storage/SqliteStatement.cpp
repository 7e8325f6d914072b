#include "storage/SqliteStatement.h"

#include "storage/SqliteError.h"
#include "storage/SqliteParams.h"

#include <sqlite3.h>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {
[[noreturn]] void throwError(sqlite3* db, int rc)
{
    // Connections run with extended result codes on, so rc already carries the detail.
    throw SqliteError(rc, QString::fromUtf8(sqlite3_errmsg(db)));
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK) {
        throwError(db, rc);
    }
}
} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement, Ownership ownership)
    : m_db(db)
    , m_statement(statement)
    , m_ownership(ownership)
{
}

SqliteStatement::~SqliteStatement()
{
    Finalize();
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_statement(std::exchange(other.m_statement, nullptr))
    , m_ownership(other.m_ownership)
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        Finalize();
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_ownership = other.m_ownership;
    }
    return *this;
}

void SqliteStatement::Finalize() noexcept
{
    if (m_statement == nullptr) {
        return;
    }
    if (m_ownership == Ownership::Borrowed) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    } else {
        sqlite3_finalize(m_statement);
    }
    m_statement = nullptr;
}

void SqliteStatement::Bind(const SqliteParams& params)
{
    const int count = sqlite3_bind_parameter_count(m_statement);
    for (int index = 1; index <= count; ++index) {
        const char* name = sqlite3_bind_parameter_name(m_statement, index);
        const SqliteParams::Value* value = name != nullptr ? params.Find(name) : nullptr;
        if (value == nullptr) {
            throw std::invalid_argument(std::string("statement parameter not given: ") + (name ? name : "?"));
        }
        int rc = SQLITE_OK;
        if (const auto* integer = std::get_if<qint64>(value)) {
            rc = sqlite3_bind_int64(m_statement, index, *integer);
        } else if (const auto* real = std::get_if<double>(value)) {
            rc = sqlite3_bind_double(m_statement, index, *real);
        } else if (const auto* text = std::get_if<QString>(value)) {
            const QByteArray utf8 = text->toUtf8();
            rc = sqlite3_bind_text64(m_statement, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            rc = sqlite3_bind_null(m_statement, index);
        }
        check(m_db, rc);
    }
}

bool SqliteStatement::Step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throwError(m_db, rc);
}

void SqliteStatement::Reset()
{
    sqlite3_reset(m_statement);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

bool SqliteStatement::IsText(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_TEXT;
}

qint64 SqliteStatement::Int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

int SqliteStatement::Int(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

double SqliteStatement::Double(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString SqliteStatement::Text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return data != nullptr ? QString::fromUtf8(data, size) : QString();
}

std::string_view SqliteStatement::TextBytes(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (data == nullptr) {
        return {};
    }
    return { data, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)) };
}

} // namespace qv
