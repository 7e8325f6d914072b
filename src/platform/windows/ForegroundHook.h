#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <cstdint>
#include <functional>
#include <optional>
#include <windows.h>

namespace qv {

// Asks Windows to report foreground changes and title changes of the foreground window, so that
// the monitoring host can sample at once instead of waiting for its timer. Title changes are
// reported at most once a second; a dropped one is left to the next timer tick.
// Construct, use and destroy on a thread that runs a message loop: Windows delivers the events there.
class ForegroundHook {
public:
    // The Win32 calls the hook makes; tests replace them.
    struct Api {
        std::function<HWINEVENTHOOK(DWORD eventMin, DWORD eventMax, WINEVENTPROC proc, DWORD flags)> SetHook;
        std::function<BOOL(HWINEVENTHOOK hook)> Unhook;
        std::function<HWND()> ForegroundWindow;
        std::function<std::uint64_t()> TickCount; // milliseconds
        std::function<bool()> SmokeSwitch; // whether QNTV_SMOKE is set

        static Api System();
    };

    static constexpr const char* RefusedMessage
        = "SetWinEventHook failed; foreground change notifications are unavailable.";
    static constexpr std::uint64_t TitleInterval = 1000; // milliseconds between title reports

    // Installs both hooks; throws std::runtime_error(RefusedMessage) when Windows refuses either,
    // after removing whatever was installed.
    explicit ForegroundHook(std::function<void()> callback);
    ForegroundHook(std::function<void()> callback, Api api);
    ~ForegroundHook();

    ForegroundHook(const ForegroundHook&) = delete;
    ForegroundHook& operator=(const ForegroundHook&) = delete;

    // Removes the hooks; further calls do nothing.
    void Dispose();

    // One reported event: a foreground change always runs the callback; a name change of the
    // foreground window itself runs it unless a title change was reported less than a second ago.
    void OnWinEvent(DWORD event, HWND window, LONG objectId);

private:
    static void CALLBACK NativeCallback(
        HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG childId, DWORD eventThread, DWORD eventTime);

    std::function<void()> m_callback;
    Api m_api;
    HWINEVENTHOOK m_foregroundHook = nullptr;
    HWINEVENTHOOK m_nameHook = nullptr;
    // Tick of the last reported title change; none at first, so the first one always passes.
    std::optional<std::uint64_t> m_lastTitleReport;
};

} // namespace qv
