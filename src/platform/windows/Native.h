#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace qv {

// The Win32 window, input and process calls of the probe and the hook. Every function fails soft:
// it answers an empty text, none or 0 instead of throwing.
class Native {
public:
    Native() = delete;

    // The window's title; "" when it has none or cannot be read.
    static std::wstring WindowTitle(HWND window);

    // The id of the process that owns the window; 0 when the window is gone.
    static DWORD WindowProcessId(HWND window);

    // The file name (with extension) of the process's image, read through
    // QueryFullProcessImageNameW; none when the process cannot be opened or queried.
    static std::optional<std::wstring> ImageFileName(DWORD processId);

    // The process's name from the system's process list, without extension, plus ".exe"; none when
    // no such process exists.
    static std::optional<std::wstring> ProcessListName(DWORD processId);

    // The process ids of the window's child windows, in the order Windows enumerates them.
    static std::vector<DWORD> ChildProcessIds(HWND window);

    // The first id that is neither 0 nor the frame's own process id; 0 when there is none.
    static DWORD FirstForeignProcess(const std::vector<DWORD>& childProcessIds, DWORD frameProcessId);

    // The part of a path after its last '\' or '/'.
    static std::wstring FileNamePart(std::wstring_view path);

    // Time since the last input, from the low 32 bits of the tick count and the last input tick,
    // both in milliseconds. The unsigned 32-bit difference stays right across the 49.7-day wrap.
    static std::chrono::milliseconds IdleSince(std::uint32_t nowTick, std::uint32_t lastInputTick);

    // Ordinal comparison ignoring case.
    static bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);
};

} // namespace qv
