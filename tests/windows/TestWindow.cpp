#include "TestWindow.h"

#include <atomic>

namespace qv::test {

namespace {
const wchar_t* WindowClass()
{
    static const wchar_t* name = [] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QvTestWindow";
        RegisterClassExW(&windowClass);
        return L"QvTestWindow";
    }();
    return name;
}
} // namespace

HWND SharedWindow(int index, const std::wstring& title)
{
    static HWND windows[4] {};
    HWND& window = windows[index];
    if (window == nullptr) {
        window = CreateWindowExW(0, WindowClass(), L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40 + 60 * index,
            40 + 60 * index, 320, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    SetWindowTextW(window, title.c_str());
    PumpUntil([] { return true; });
    return window;
}

bool BringToFront(HWND window)
{
    SetForegroundWindow(window);
    return PumpUntil([window] { return GetForegroundWindow() == window; });
}

TempFolder::TempFolder()
{
    static std::atomic<int> counter { 0 };
    m_path = std::filesystem::temp_directory_path()
        / (L"qv-win-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
    std::filesystem::remove_all(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::wstring OwnExecutablePath()
{
    std::wstring path(1024, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring OwnExecutableName()
{
    return std::filesystem::path(OwnExecutablePath()).filename().wstring();
}

} // namespace qv::test
