#include "storage/SqliteTransaction.h"

#include "storage/SqliteConnection.h"

namespace qv {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection)
    : m_connection(connection)
{
    m_connection.Exec(QStringLiteral("BEGIN IMMEDIATE;"));
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_done || !m_connection.InTransaction()) {
        return;
    }
    try {
        m_connection.Exec(QStringLiteral("ROLLBACK;"));
    } catch (...) {
        // Nothing sensible to do while unwinding; a connection left inside a transaction is not pooled.
    }
}

void SqliteTransaction::Commit()
{
    m_connection.Exec(QStringLiteral("COMMIT;"));
    m_done = true;
}

} // namespace qv
