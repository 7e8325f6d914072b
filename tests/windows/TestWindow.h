#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <chrono>
#include <filesystem>
#include <string>
#include <windows.h>

namespace qv::test {

// A top-level window of this process, made on first use and kept for the whole test run: under
// Wine without a window manager every destroyed window costs a two-second wait for its withdrawal.
// Each call gives the window the title and returns it.
HWND SharedWindow(int index, const std::wstring& title);

// Makes the window the foreground window and waits (bounded) until Windows agrees.
bool BringToFront(HWND window);

// Dispatches the thread's pending messages until the condition holds or the time is up.
template <typename Condition>
bool PumpUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(2000))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// A fresh folder under the temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// This test program's full path and file name.
std::wstring OwnExecutablePath();
std::wstring OwnExecutableName();

} // namespace qv::test
