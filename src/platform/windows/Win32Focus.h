#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <functional>
#include <optional>
#include <windows.h>

namespace qv {

// A point in screen pixels.
struct ScreenPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Pulls a window to the front even when another program has the focus, and tells a window's centre.
// Ignores the results of the Win32 calls and never throws on its own.
class Win32Focus {
public:
    // The Win32 calls ForceForeground makes; tests replace them.
    struct Api {
        std::function<HWND()> ForegroundWindow;
        std::function<DWORD(HWND)> WindowThread;
        std::function<DWORD()> CurrentThread;
        std::function<BOOL(DWORD from, DWORD to, BOOL attach)> AttachInput;
        std::function<BOOL(HWND)> BringToTop;
        std::function<BOOL(HWND)> SetForeground;
        std::function<HWND(HWND)> SetFocus;

        static Api System();
    };

    Win32Focus() = delete;

    // Nothing for no window or the window already in front. Otherwise attaches the calling thread's
    // input to the foreground window's thread (when that is another, known thread), brings the
    // window up, makes it the foreground and focuses it, and detaches again in every case.
    static void ForceForeground(HWND window);
    static void ForceForeground(HWND window, const Api& api);

    // The centre of the window's rectangle, halves rounded toward zero; none when the rectangle
    // cannot be read or is empty.
    static std::optional<ScreenPoint> GetWindowCenter(HWND window);
    static std::optional<ScreenPoint> CenterOf(const RECT& rect);
};

} // namespace qv
