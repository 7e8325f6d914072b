#include "WindowsPlatformProbe.h"

#include "Native.h"

namespace qv {

namespace {
constexpr std::wstring_view UnknownName = L"unknown";
constexpr std::wstring_view FrameHostName = L"ApplicationFrameHost.exe";
constexpr std::wstring_view LockScreenName = L"LockApp.exe";
} // namespace

WindowsPlatformProbe::WindowsPlatformProbe()
    : WindowsPlatformProbe(&WindowsPlatformProbe::QueryProcessName, [] { return std::chrono::system_clock::now(); })
{
}

WindowsPlatformProbe::WindowsPlatformProbe(NameQuery query, UtcClock clock)
    : m_query(std::move(query))
    , m_clock(std::move(clock))
{
}

std::optional<WindowsForeground> WindowsPlatformProbe::GetForeground()
{
    HWND window = GetForegroundWindow();
    if (window == nullptr)
        return std::nullopt;
    const DWORD frameProcessId = Native::WindowProcessId(window);
    auto processId = static_cast<std::int32_t>(frameProcessId);
    std::wstring app = ProcessName(processId);
    std::wstring title = Native::WindowTitle(window);

    // A store app's window belongs to the frame host; the app itself owns a child window.
    if (Native::EqualsIgnoreCase(app, FrameHostName)) {
        const DWORD hosted = Native::FirstForeignProcess(Native::ChildProcessIds(window), frameProcessId);
        if (hosted != 0) {
            processId = static_cast<std::int32_t>(hosted);
            app = ProcessName(processId);
        }
    }
    return WindowsForeground { .WindowId = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window)),
        .ProcessId = processId,
        .App = std::move(app),
        .Title = std::move(title) };
}

std::chrono::milliseconds WindowsPlatformProbe::GetInputIdleTime()
{
    LASTINPUTINFO info {};
    info.cbSize = sizeof info;
    if (!GetLastInputInfo(&info))
        return std::chrono::milliseconds::zero();
    return Native::IdleSince(static_cast<std::uint32_t>(GetTickCount64()), info.dwTime);
}

bool WindowsPlatformProbe::IsSessionLocked()
{
    HWND window = GetForegroundWindow();
    if (window == nullptr)
        return false;
    return Native::EqualsIgnoreCase(
        ProcessName(static_cast<std::int32_t>(Native::WindowProcessId(window))), LockScreenName);
}

std::wstring WindowsPlatformProbe::ProcessName(std::int32_t processId)
{
    if (processId <= 0)
        return std::wstring(UnknownName);
    {
        std::lock_guard lock(m_cacheMutex);
        if (const auto it = m_cache.find(processId);
            it != m_cache.end() && m_clock() - it->second.ReadAt < CacheLifetime)
            return it->second.Name;
    }
    // The query is slow; two threads may run it for the same id and the later store wins.
    std::wstring name = m_query(processId);
    std::lock_guard lock(m_cacheMutex);
    if (m_cache.size() > CacheLimit)
        m_cache.clear();
    m_cache.insert_or_assign(processId, CacheEntry { name, m_clock() });
    return name;
}

std::size_t WindowsPlatformProbe::CacheSize() const
{
    std::lock_guard lock(m_cacheMutex);
    return m_cache.size();
}

std::wstring WindowsPlatformProbe::QueryProcessName(std::int32_t processId)
{
    const auto id = static_cast<DWORD>(processId);
    if (auto name = Native::ImageFileName(id))
        return *std::move(name);
    if (auto name = Native::ProcessListName(id))
        return *std::move(name);
    return std::wstring(UnknownName);
}

} // namespace qv
