#pragma once

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace qv {

// The (pattern, title) pairs whose title search ran into the time limit. Such a search would run into it
// again at every sample for as long as the title stays in front, costing the whole limit each time, so
// while a pair is remembered its answer is "no match" at once: a runaway pattern costs once per title.
// A new title or an edited pattern is searched again. Holds the last Capacity pairs. Thread-safe.
class TimedOutSearches {
public:
    static constexpr std::size_t Capacity = 32;

    bool Contains(const QString& pattern, const QString& title) const;
    void Add(const QString& pattern, const QString& title);

    std::size_t Size() const { return m_size.load(std::memory_order_acquire); }
    // How many pairs were added since the list was made.
    std::uint64_t Added() const { return m_added.load(std::memory_order_relaxed); }

private:
    mutable std::mutex m_mutex; // guards m_pairs
    std::deque<std::pair<QString, QString>> m_pairs; // oldest first
    std::atomic<std::size_t> m_size { 0 }; // m_pairs.size(), read without the lock
    std::atomic<std::uint64_t> m_added { 0 };
};

} // namespace qv
