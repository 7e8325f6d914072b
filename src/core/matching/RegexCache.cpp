#include "matching/RegexCache.h"

#include <mutex>

namespace qv {

RegexCache::RegexCache(std::size_t capacity)
    : m_capacity(capacity > 0 ? capacity : 1)
{
}

std::shared_ptr<const CompiledRegex> RegexCache::Get(const QString& pattern)
{
    {
        std::shared_lock lock(m_mutex);
        const auto found = m_entries.constFind(pattern);
        if (found != m_entries.constEnd()) {
            return found.value();
        }
    }
    // Compiled outside the lock: compiling (with the JIT) takes far longer than a lookup.
    std::shared_ptr<const CompiledRegex> compiled
        = CompiledRegex::Compile(pattern, CompiledRegex::Syntax::User, /*ignoreCase=*/true);
    m_builds.fetch_add(1, std::memory_order_relaxed);

    std::unique_lock lock(m_mutex);
    const auto found = m_entries.constFind(pattern);
    if (found != m_entries.constEnd()) {
        return found.value();
    }
    while (m_entries.size() >= static_cast<qsizetype>(m_capacity) && !m_order.empty()) {
        m_entries.remove(m_order.front());
        m_order.pop_front();
    }
    m_entries.insert(pattern, compiled);
    m_order.push_back(pattern);
    return compiled;
}

std::size_t RegexCache::Size() const
{
    std::shared_lock lock(m_mutex);
    return static_cast<std::size_t>(m_entries.size());
}

} // namespace qv
