#include "ForegroundHook.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qv {

namespace {
// Windows calls one plain function for every hook; this maps a hook handle back to its owner.
struct HookTable {
    std::mutex Mutex; // guards Entries
    std::vector<std::pair<HWINEVENTHOOK, ForegroundHook*>> Entries;
};

HookTable& Table()
{
    static HookTable table;
    return table;
}

void Register(HWINEVENTHOOK hook, ForegroundHook* owner)
{
    std::lock_guard lock(Table().Mutex);
    Table().Entries.emplace_back(hook, owner);
}

void Unregister(HWINEVENTHOOK hook)
{
    std::lock_guard lock(Table().Mutex);
    std::erase_if(Table().Entries, [hook](const auto& entry) { return entry.first == hook; });
}

ForegroundHook* OwnerOf(HWINEVENTHOOK hook)
{
    std::lock_guard lock(Table().Mutex);
    const auto it = std::find_if(
        Table().Entries.begin(), Table().Entries.end(), [hook](const auto& entry) { return entry.first == hook; });
    return it == Table().Entries.end() ? nullptr : it->second;
}
} // namespace

ForegroundHook::Api ForegroundHook::Api::System()
{
    return Api {
        .SetHook = [](DWORD eventMin, DWORD eventMax, WINEVENTPROC proc,
                       DWORD flags) { return SetWinEventHook(eventMin, eventMax, nullptr, proc, 0, 0, flags); },
        .Unhook = [](HWINEVENTHOOK hook) { return UnhookWinEvent(hook); },
        .ForegroundWindow = [] { return GetForegroundWindow(); },
        .TickCount = [] { return static_cast<std::uint64_t>(GetTickCount64()); },
        .SmokeSwitch = [] { return GetEnvironmentVariableW(L"QNTV_SMOKE", nullptr, 0) > 0; },
    };
}

ForegroundHook::ForegroundHook(std::function<void()> callback)
    : ForegroundHook(std::move(callback), Api::System())
{
}

ForegroundHook::ForegroundHook(std::function<void()> callback, Api api)
    : m_callback(std::move(callback))
    , m_api(std::move(api))
{
    constexpr DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
    // The development switch acts as if Windows had refused the first hook.
    if (!m_api.SmokeSwitch())
        m_foregroundHook = m_api.SetHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, &NativeCallback, flags);
    if (m_foregroundHook != nullptr)
        Register(m_foregroundHook, this);
    m_nameHook = m_api.SetHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, &NativeCallback, flags);
    if (m_nameHook != nullptr)
        Register(m_nameHook, this);
    if (m_foregroundHook == nullptr || m_nameHook == nullptr) {
        Dispose();
        throw std::runtime_error(RefusedMessage);
    }
}

ForegroundHook::~ForegroundHook()
{
    Dispose();
}

void ForegroundHook::Dispose()
{
    for (HWINEVENTHOOK* hook : { &m_foregroundHook, &m_nameHook }) {
        if (*hook == nullptr)
            continue;
        m_api.Unhook(*hook);
        Unregister(*hook);
        *hook = nullptr;
    }
}

void ForegroundHook::OnWinEvent(DWORD event, HWND window, LONG objectId)
{
    if (event == EVENT_OBJECT_NAMECHANGE) {
        if (objectId != OBJID_WINDOW || window == nullptr || window != m_api.ForegroundWindow())
            return;
        const std::uint64_t now = m_api.TickCount();
        if (m_lastTitleReport && now - *m_lastTitleReport < TitleInterval)
            return;
        m_lastTitleReport = now;
    } else if (event != EVENT_SYSTEM_FOREGROUND) {
        return;
    }
    m_callback();
}

void CALLBACK ForegroundHook::NativeCallback(
    HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG, DWORD, DWORD)
{
    ForegroundHook* owner = OwnerOf(hook);
    if (owner == nullptr)
        return;
    // No exception may unwind into Windows' dispatcher; the callback only requests a tick, and the
    // timer samples anyway, so a failed request is dropped.
    try {
        owner->OnWinEvent(event, window, objectId);
    } catch (...) {
    }
}

} // namespace qv
