#include "storage/PooledConnection.h"

#include "storage/SqliteConnection.h"
#include "storage/SqliteConnectionPool.h"

#include <utility>

namespace qv {

PooledConnection::PooledConnection(
    std::shared_ptr<SqliteConnectionPool> pool, std::unique_ptr<SqliteConnection> connection, std::uint64_t generation)
    : m_pool(std::move(pool))
    , m_connection(std::move(connection))
    , m_generation(generation)
{
}

PooledConnection::~PooledConnection()
{
    Release();
}

PooledConnection::PooledConnection(PooledConnection&& other) noexcept
    : m_pool(std::move(other.m_pool))
    , m_connection(std::move(other.m_connection))
    , m_generation(other.m_generation)
{
}

PooledConnection& PooledConnection::operator=(PooledConnection&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pool = std::move(other.m_pool);
        m_connection = std::move(other.m_connection);
        m_generation = other.m_generation;
    }
    return *this;
}

void PooledConnection::Discard() noexcept
{
    m_connection.reset();
}

void PooledConnection::Release() noexcept
{
    if (m_connection && m_pool) {
        m_pool->Return(std::move(m_connection), m_generation);
    }
    m_connection.reset();
    m_pool.reset();
}

} // namespace qv
