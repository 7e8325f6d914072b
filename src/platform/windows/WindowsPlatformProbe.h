#pragma once

#include "WindowsForeground.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace qv {

// Reads the window in front, its process and title, the input idle time and the lock state from
// Win32. Never throws: no window gives none, an unreadable title "", an unreadable process its
// fallback name or "unknown", a failed idle query zero. Safe to call from any thread.
class WindowsPlatformProbe {
public:
    // The uncached name query for a process id above 0: image name, else process-list name, else
    // "unknown".
    using NameQuery = std::function<std::wstring(std::int32_t processId)>;
    // The system UTC clock that dates cache entries (never the program's shared clock).
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::size_t CacheLimit = 512;
    static constexpr std::chrono::seconds CacheLifetime { 60 };

    WindowsPlatformProbe();
    // For tests: replaces the process query and the clock of the cache.
    WindowsPlatformProbe(NameQuery query, UtcClock clock);

    std::optional<WindowsForeground> GetForeground();
    std::chrono::milliseconds GetInputIdleTime();
    bool IsSessionLocked();

    // The executable file name of a process, cached for a minute; "unknown" for ids of 0 or less
    // and for processes that are gone.
    std::wstring ProcessName(std::int32_t processId);

    std::size_t CacheSize() const;

    // The real query behind ProcessName: QueryFullProcessImageNameW, then the process list.
    static std::wstring QueryProcessName(std::int32_t processId);

private:
    struct CacheEntry {
        std::wstring Name;
        std::chrono::system_clock::time_point ReadAt;
    };

    NameQuery m_query;
    UtcClock m_clock;
    mutable std::mutex m_cacheMutex; // guards m_cache
    std::unordered_map<std::int32_t, CacheEntry> m_cache;
};

} // namespace qv
