#include "Native.h"

#include <tlhelp32.h>

namespace qv {

std::wstring Native::WindowTitle(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, buffer.data(), length + 1);
    if (copied <= 0)
        return {};
    buffer.resize(static_cast<std::size_t>(copied));
    return buffer;
}

DWORD Native::WindowProcessId(HWND window)
{
    DWORD processId = 0;
    if (GetWindowThreadProcessId(window, &processId) == 0)
        return 0;
    return processId;
}

std::optional<std::wstring> Native::ImageFileName(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr)
        return std::nullopt;
    std::wstring path(1024, L'\0');
    DWORD size = static_cast<DWORD>(path.size());
    const BOOL ok = QueryFullProcessImageNameW(process, 0, path.data(), &size);
    CloseHandle(process);
    if (!ok)
        return std::nullopt;
    path.resize(size);
    return FileNamePart(path);
}

std::optional<std::wstring> Native::ProcessListName(DWORD processId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::wstring> name;
    PROCESSENTRY32W entry {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID != processId)
            continue;
        std::wstring file = FileNamePart(entry.szExeFile);
        // The list's name is taken without its extension and given ".exe", whatever it had.
        if (const auto dot = file.rfind(L'.'); dot != std::wstring::npos && dot > 0)
            file.resize(dot);
        name = file + L".exe";
        break;
    }
    CloseHandle(snapshot);
    return name;
}

std::vector<DWORD> Native::ChildProcessIds(HWND window)
{
    std::vector<DWORD> ids;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            reinterpret_cast<std::vector<DWORD>*>(param)->push_back(WindowProcessId(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ids));
    return ids;
}

DWORD Native::FirstForeignProcess(const std::vector<DWORD>& childProcessIds, DWORD frameProcessId)
{
    for (const DWORD id : childProcessIds) {
        if (id != 0 && id != frameProcessId)
            return id;
    }
    return 0;
}

std::wstring Native::FileNamePart(std::wstring_view path)
{
    const auto separator = path.find_last_of(L"\\/");
    return std::wstring(separator == std::wstring_view::npos ? path : path.substr(separator + 1));
}

std::chrono::milliseconds Native::IdleSince(std::uint32_t nowTick, std::uint32_t lastInputTick)
{
    return std::chrono::milliseconds(static_cast<std::uint32_t>(nowTick - lastInputTick));
}

bool Native::EqualsIgnoreCase(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

} // namespace qv
