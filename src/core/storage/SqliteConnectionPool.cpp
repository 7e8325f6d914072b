#include "storage/SqliteConnectionPool.h"

#include "storage/SqliteConnection.h"

#include <utility>

namespace qv {

SqliteConnectionPool::SqliteConnectionPool(QString path, std::chrono::milliseconds busyTimeout)
    : m_path(std::move(path))
    , m_busyTimeout(busyTimeout)
{
}

PooledConnection SqliteConnectionPool::Take()
{
    std::unique_ptr<SqliteConnection> connection;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        generation = m_generation;
        if (!m_idle.empty()) {
            connection = std::move(m_idle.back());
            m_idle.pop_back();
        }
    }
    if (!connection) {
        connection = std::make_unique<SqliteConnection>(m_path, m_busyTimeout);
    }
    return PooledConnection(shared_from_this(), std::move(connection), generation);
}

void SqliteConnectionPool::Clear()
{
    std::vector<std::unique_ptr<SqliteConnection>> closing;
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
        closing.swap(m_idle);
    }
    // closing goes out of scope here, outside the lock.
}

void SqliteConnectionPool::ReleaseMemory()
{
    std::lock_guard lock(m_mutex);
    for (const std::unique_ptr<SqliteConnection>& connection : m_idle) {
        connection->ReleaseMemory();
    }
}

std::size_t SqliteConnectionPool::IdleCount() const
{
    std::lock_guard lock(m_mutex);
    return m_idle.size();
}

void SqliteConnectionPool::Return(std::unique_ptr<SqliteConnection> connection, std::uint64_t generation) noexcept
{
    if (connection->InTransaction() || connection->HasLiveStatements()) {
        return; // closed here: a half-finished connection must not be handed to the next caller
    }
    std::lock_guard lock(m_mutex);
    if (generation == m_generation && m_idle.size() < MaxIdle) {
        m_idle.push_back(std::move(connection));
    }
    // Otherwise the parameter closes the connection once this returns, after the lock is released.
}

} // namespace qv
