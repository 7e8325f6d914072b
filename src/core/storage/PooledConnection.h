#pragma once

#include <cstdint>
#include <memory>

namespace qv {

class SqliteConnection;
class SqliteConnectionPool;

// A connection checked out of a SqliteConnectionPool. Goes back to the pool on destruction; may outlive
// the factory that made it.
class PooledConnection {
public:
    PooledConnection(std::shared_ptr<SqliteConnectionPool> pool, std::unique_ptr<SqliteConnection> connection,
        std::uint64_t generation);
    ~PooledConnection();
    PooledConnection(PooledConnection&& other) noexcept;
    PooledConnection& operator=(PooledConnection&& other) noexcept;
    PooledConnection(const PooledConnection&) = delete;
    PooledConnection& operator=(const PooledConnection&) = delete;

    SqliteConnection& operator*() const { return *m_connection; }
    SqliteConnection* operator->() const { return m_connection.get(); }

    // Closes the connection now instead of returning it to the pool.
    void Discard() noexcept;

private:
    void Release() noexcept;

    std::shared_ptr<SqliteConnectionPool> m_pool;
    std::unique_ptr<SqliteConnection> m_connection;
    std::uint64_t m_generation = 0;
};

} // namespace qv
