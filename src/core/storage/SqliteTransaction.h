#pragma once

namespace qv {

class SqliteConnection;

// A write transaction opened with "BEGIN IMMEDIATE", so the write lock is taken at once (waiting up to
// the connection's busy timeout). Rolled back on destruction unless Commit succeeded.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Throws SqliteError; the transaction then still rolls back on destruction.
    void Commit();

private:
    SqliteConnection& m_connection;
    bool m_done = false;
};

} // namespace qv
