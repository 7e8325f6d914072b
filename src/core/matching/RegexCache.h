#pragma once

#include "matching/CompiledRegex.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <shared_mutex>

namespace qv {

// The compiled user title patterns, keyed by the exact pattern text (letter case counts). A pattern is
// compiled on first use; an invalid one is kept as invalid so it is never compiled again. Safe to use
// from any number of threads: two threads that meet a new pattern together may both compile it, and
// the first one stored wins. The cache is bounded: past its capacity the oldest pattern is dropped
// (and compiled anew should it come back), so patterns typed and discarded in an editor cannot grow
// it without end.
class RegexCache {
public:
    static constexpr std::size_t DefaultCapacity = 512;

    explicit RegexCache(std::size_t capacity = DefaultCapacity);

    // The compiled pattern (ignoring case, Unicode rules), or null when it is no valid expression.
    std::shared_ptr<const CompiledRegex> Get(const QString& pattern);

    std::size_t Size() const;
    // How many times a pattern was compiled since the cache was made.
    std::uint64_t Builds() const { return m_builds.load(std::memory_order_relaxed); }

private:
    const std::size_t m_capacity;
    mutable std::shared_mutex m_mutex; // guards m_entries and m_order
    QHash<QString, std::shared_ptr<const CompiledRegex>> m_entries; // null value: invalid pattern
    std::deque<QString> m_order; // keys of m_entries, oldest first
    std::atomic<std::uint64_t> m_builds { 0 };
};

} // namespace qv
