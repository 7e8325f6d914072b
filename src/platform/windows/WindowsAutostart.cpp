#include "WindowsAutostart.h"

#include "Native.h"

#include <system_error>
#include <utility>

namespace qv {

namespace {
// A Win32 registry failure; every public operation swallows it.
struct RegistryError : std::system_error {
    explicit RegistryError(LSTATUS status)
        : std::system_error(static_cast<int>(status), std::system_category())
    {
    }
};

class RunKey {
public:
    // Opens the Run key with the given rights, creating it when asked; none when it is missing.
    static std::optional<RunKey> Open(REGSAM rights, bool create)
    {
        HKEY key = nullptr;
        const LSTATUS status = create ? RegCreateKeyExW(HKEY_CURRENT_USER, WindowsAutostart::RunKeyPath, 0, nullptr, 0,
                                   rights, nullptr, &key, nullptr)
                                      : RegOpenKeyExW(HKEY_CURRENT_USER, WindowsAutostart::RunKeyPath, 0, rights, &key);
        if (status == ERROR_FILE_NOT_FOUND && !create)
            return std::nullopt;
        if (status != ERROR_SUCCESS)
            throw RegistryError(status);
        return RunKey(key);
    }

    RunKey(RunKey&& other) noexcept
        : m_key(std::exchange(other.m_key, nullptr))
    {
    }
    RunKey& operator=(RunKey&&) = delete;
    ~RunKey()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }

    HKEY Handle() const { return m_key; }

private:
    explicit RunKey(HKEY key)
        : m_key(key)
    {
    }
    HKEY m_key;
};

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void DeleteValue(HKEY key, const wchar_t* name)
{
    const LSTATUS status = RegDeleteValueW(key, name);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw RegistryError(status);
}
} // namespace

WindowsAutostart::WindowsAutostart(std::optional<std::wstring> executablePath)
    : m_executablePath(std::move(executablePath))
{
}

std::optional<std::wstring> WindowsAutostart::CurrentCommand() const
{
    if (!m_executablePath)
        return std::nullopt;
    return L"\"" + *m_executablePath + L"\" --minimized";
}

std::optional<std::wstring> WindowsAutostart::StoredCommand() const
{
    const auto key = RunKey::Open(KEY_QUERY_VALUE, false);
    if (!key)
        return std::nullopt;
    // REG_SZ as it is and REG_EXPAND_SZ expanded (RRF_RT_REG_SZ admits both); any other type is
    // not a command.
    constexpr DWORD textTypes = RRF_RT_REG_SZ;
    DWORD size = 0;
    LSTATUS status = RegGetValueW(key->Handle(), nullptr, ValueName, textTypes, nullptr, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_UNSUPPORTED_TYPE)
        return std::nullopt;
    if (status != ERROR_SUCCESS)
        throw RegistryError(status);
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status = RegGetValueW(key->Handle(), nullptr, ValueName, textTypes, nullptr, text.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_UNSUPPORTED_TYPE)
        return std::nullopt;
    if (status != ERROR_SUCCESS)
        throw RegistryError(status);
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

std::optional<std::wstring> WindowsAutostart::ExecutablePathOf(const std::wstring& command)
{
    if (command.empty() || command.front() != L'"')
        return std::nullopt;
    const auto closing = command.find(L'"', 1);
    if (closing == std::wstring::npos || closing < 2)
        return std::nullopt;
    return command.substr(1, closing - 1);
}

bool WindowsAutostart::IsEnabled()
{
    try {
        const auto current = CurrentCommand();
        const auto stored = StoredCommand();
        return current && stored && Native::EqualsIgnoreCase(*stored, *current);
    } catch (const RegistryError&) {
        return false;
    }
}

void WindowsAutostart::SetEnabled(bool on)
{
    try {
        const auto key = RunKey::Open(KEY_SET_VALUE, true);
        const auto command = CurrentCommand();
        if (on && command) {
            const auto bytes = static_cast<DWORD>((command->size() + 1) * sizeof(wchar_t));
            const LSTATUS status = RegSetValueExW(
                key->Handle(), ValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command->c_str()), bytes);
            if (status != ERROR_SUCCESS)
                throw RegistryError(status);
        } else {
            DeleteValue(key->Handle(), ValueName);
        }
    } catch (const RegistryError&) {
    }
}

bool WindowsAutostart::AdoptLegacyEntry()
{
    try {
        const auto key = RunKey::Open(KEY_QUERY_VALUE | KEY_SET_VALUE, false);
        if (!key)
            return false;
        const LSTATUS status = RegQueryValueExW(key->Handle(), LegacyValueName, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_FILE_NOT_FOUND)
            return false;
        if (status != ERROR_SUCCESS)
            throw RegistryError(status);
        DeleteValue(key->Handle(), LegacyValueName);
        return true;
    } catch (const RegistryError&) {
        return false;
    }
}

void WindowsAutostart::RepairEntry()
{
    if (AdoptLegacyEntry()) {
        SetEnabled(true);
        return;
    }
    std::optional<std::wstring> storedPath;
    try {
        if (const auto stored = StoredCommand())
            storedPath = ExecutablePathOf(*stored);
    } catch (const RegistryError&) {
        return;
    }
    if (storedPath && !FileExists(*storedPath))
        SetEnabled(true);
}

} // namespace qv
