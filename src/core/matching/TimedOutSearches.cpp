#include "matching/TimedOutSearches.h"

#include <algorithm>

namespace qv {

bool TimedOutSearches::Contains(const QString& pattern, const QString& title) const
{
    if (Size() == 0) {
        return false; // the usual case: no pattern ever ran away
    }
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_pairs.cbegin(), m_pairs.cend(),
        [&](const std::pair<QString, QString>& pair) { return pair.first == pattern && pair.second == title; });
}

void TimedOutSearches::Add(const QString& pattern, const QString& title)
{
    const std::lock_guard lock(m_mutex);
    m_added.fetch_add(1, std::memory_order_relaxed);
    if (std::any_of(m_pairs.cbegin(), m_pairs.cend(),
            [&](const std::pair<QString, QString>& pair) { return pair.first == pattern && pair.second == title; })) {
        return; // two threads timed out on the same pair
    }
    if (m_pairs.size() >= Capacity) {
        m_pairs.pop_front();
    }
    m_pairs.emplace_back(pattern, title);
    m_size.store(m_pairs.size(), std::memory_order_release);
}

} // namespace qv
