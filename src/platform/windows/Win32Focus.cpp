#include "Win32Focus.h"

namespace qv {

Win32Focus::Api Win32Focus::Api::System()
{
    return Api {
        .ForegroundWindow = [] { return GetForegroundWindow(); },
        .WindowThread = [](HWND window) { return GetWindowThreadProcessId(window, nullptr); },
        .CurrentThread = [] { return GetCurrentThreadId(); },
        .AttachInput = [](DWORD from, DWORD to, BOOL attach) { return AttachThreadInput(from, to, attach); },
        .BringToTop = [](HWND window) { return BringWindowToTop(window); },
        .SetForeground = [](HWND window) { return SetForegroundWindow(window); },
        .SetFocus = [](HWND window) { return ::SetFocus(window); },
    };
}

void Win32Focus::ForceForeground(HWND window)
{
    ForceForeground(window, Api::System());
}

void Win32Focus::ForceForeground(HWND window, const Api& api)
{
    if (window == nullptr)
        return;
    HWND foreground = api.ForegroundWindow();
    if (foreground == window)
        return;

    const DWORD ownerThread = api.WindowThread(foreground);
    const DWORD callingThread = api.CurrentThread();
    bool attached = false;
    if (ownerThread != 0 && ownerThread != callingThread)
        attached = api.AttachInput(callingThread, ownerThread, TRUE) != FALSE;

    // Detaches on every way out, an exception included.
    struct Detach {
        const Api& Calls;
        bool Attached;
        DWORD From;
        DWORD To;
        ~Detach()
        {
            if (Attached)
                Calls.AttachInput(From, To, FALSE);
        }
    } detach { api, attached, callingThread, ownerThread };

    api.BringToTop(window);
    api.SetForeground(window);
    api.SetFocus(window);
}

std::optional<ScreenPoint> Win32Focus::GetWindowCenter(HWND window)
{
    RECT rect {};
    if (!GetWindowRect(window, &rect))
        return std::nullopt;
    return CenterOf(rect);
}

std::optional<ScreenPoint> Win32Focus::CenterOf(const RECT& rect)
{
    if (rect.left >= rect.right || rect.top >= rect.bottom)
        return std::nullopt;
    // Summed in 64 bits so that extreme coordinates cannot overflow; division truncates toward zero.
    const auto x = (static_cast<long long>(rect.left) + rect.right) / 2;
    const auto y = (static_cast<long long>(rect.top) + rect.bottom) / 2;
    return ScreenPoint { static_cast<int>(x), static_cast<int>(y) };
}

} // namespace qv
