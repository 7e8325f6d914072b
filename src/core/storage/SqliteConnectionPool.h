#pragma once

#include "storage/PooledConnection.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace qv {

class SqliteConnection;

// Keeps closed-by-the-caller connections to one database file open for reuse, so that opening a
// connection per operation stays cheap. Thread-safe.
class SqliteConnectionPool : public std::enable_shared_from_this<SqliteConnectionPool> {
public:
    static constexpr std::size_t MaxIdle = 4;

    SqliteConnectionPool(QString path, std::chrono::milliseconds busyTimeout);

    // An idle connection, or a newly opened one. Throws SqliteError when opening fails.
    PooledConnection Take();
    // Closes every idle connection; connections in use at the time are closed when they come back.
    void Clear();
    // Empties the page caches of the idle connections (a connection in use keeps its own).
    void ReleaseMemory();
    std::size_t IdleCount() const;

private:
    friend class PooledConnection;
    // Takes a connection back; keeps it only when it is clean (no open transaction or statement) and
    // was taken after the last Clear.
    void Return(std::unique_ptr<SqliteConnection> connection, std::uint64_t generation) noexcept;

    const QString m_path;
    const std::chrono::milliseconds m_busyTimeout;
    mutable std::mutex m_mutex; // guards m_idle and m_generation
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    std::uint64_t m_generation = 0;
};

} // namespace qv
