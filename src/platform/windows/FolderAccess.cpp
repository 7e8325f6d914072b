#include "FolderAccess.h"

// aclapi.h and sddl.h need the types of windows.h
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace qv {

namespace {
struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};
template <typename T> using LocalPtr = std::unique_ptr<T, LocalFreeDeleter>;

std::string Narrow(const std::wstring& text)
{
    // Security ids are ASCII; anything else is replaced rather than mangled.
    std::string result;
    result.reserve(text.size());
    for (const wchar_t c : text)
        result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return result;
}

[[noreturn]] void ThrowLastError(const char* what)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// An account of the machine or a domain: S-1-5-21-<domain>-…, as opposed to a built-in group
// (S-1-5-32-…) or a well-known id (S-1-1-0, S-1-5-18, …).
bool IsAccountSid(PSID sid)
{
    const SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    const auto* authority = GetSidIdentifierAuthority(sid);
    if (authority == nullptr || std::memcmp(authority->Value, nt.Value, sizeof nt.Value) != 0)
        return false;
    const UCHAR count = *GetSidSubAuthorityCount(sid);
    return count >= 4 && *GetSidSubAuthority(sid, 0) == SECURITY_NT_NON_UNIQUE;
}
} // namespace

std::wstring FolderAccess::CurrentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        ThrowLastError("OpenProcessToken");
    std::unique_ptr<void, decltype(&CloseHandle)> tokenGuard(token, &CloseHandle);

    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0)
        ThrowLastError("GetTokenInformation");
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        ThrowLastError("GetTokenInformation");
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    if (user->User.Sid == nullptr)
        throw std::runtime_error("The current account has no security id.");

    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(user->User.Sid, &text))
        ThrowLastError("ConvertSidToStringSidW");
    LocalPtr<wchar_t> textGuard(text);
    std::wstring result(text);
    for (wchar_t& c : result) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return result;
}

void FolderAccess::GrantModify(const std::wstring& folder, const std::wstring& sid)
{
    PSID parsed = nullptr;
    if (!ConvertStringSidToSidW(sid.c_str(), &parsed))
        throw std::invalid_argument(Narrow(sid) + " is not a valid security id.");
    LocalPtr<void> sidGuard(parsed);
    if (!IsAccountSid(parsed))
        throw std::invalid_argument(Narrow(sid) + " is not a user account.");

    std::filesystem::create_directories(std::filesystem::path(folder));

    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD status = GetNamedSecurityInfoW(
        folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &current, nullptr, &descriptor);
    if (status != ERROR_SUCCESS)
        throw std::system_error(static_cast<int>(status), std::system_category(), "GetNamedSecurityInfoW");
    LocalPtr<void> descriptorGuard(descriptor);

    EXPLICIT_ACCESSW access {};
    access.grfAccessPermissions = ModifyRights;
    access.grfAccessMode = GRANT_ACCESS; // merges with an allow rule of the same account and flags
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    access.Trustee.ptstrName = static_cast<LPWSTR>(parsed);

    PACL updated = nullptr;
    status = SetEntriesInAclW(1, &access, current, &updated);
    if (status != ERROR_SUCCESS)
        throw std::system_error(static_cast<int>(status), std::system_category(), "SetEntriesInAclW");
    LocalPtr<ACL> updatedGuard(updated);

    status = SetNamedSecurityInfoW(const_cast<LPWSTR>(folder.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
        nullptr, nullptr, updated, nullptr);
    if (status != ERROR_SUCCESS)
        throw std::system_error(static_cast<int>(status), std::system_category(), "SetNamedSecurityInfoW");
}

} // namespace qv
