#pragma once

#include <QString>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class SqliteParams;

// One prepared statement, finalized on destruction. Made by SqliteConnection::Prepare. While a row is
// current (Step returned true) the column readers give its values; column indexes start at 0.
//
// A borrowed statement belongs to its connection's statement cache: destruction resets it and clears
// its bindings instead, so the connection can run it again.
class SqliteStatement {
public:
    enum class Ownership { Owned, Borrowed };

    SqliteStatement(sqlite3* db, sqlite3_stmt* statement, Ownership ownership = Ownership::Owned);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds every parameter the statement contains from params. Throws std::invalid_argument when one
    // of them is missing, so a forgotten parameter is never silently NULL.
    void Bind(const SqliteParams& params);
    // Runs to the next row: true while a row is current, false when done. Throws SqliteError.
    bool Step();
    // Makes the statement ready to run again; bindings stay.
    void Reset();

    int ColumnCount() const;
    bool IsNull(int column) const;
    bool IsText(int column) const;
    qint64 Int64(int column) const;
    int Int(int column) const;
    double Double(int column) const;
    // The column as text; a NULL column gives a null (and empty) string.
    QString Text(int column) const;
    // The column's UTF-8 bytes as SQLite holds them, valid until the next Step, Reset or column read
    // of another type; a NULL column gives a view without data.
    std::string_view TextBytes(int column) const;

private:
    void Finalize() noexcept;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    Ownership m_ownership = Ownership::Owned;
};

} // namespace qv
