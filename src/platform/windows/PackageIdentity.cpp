#include "PackageIdentity.h"

#include <windows.h>

namespace qv {

namespace {
constexpr long AppModelErrorNoPackage = 15700;

bool AskWindows()
{
    // Looked up at run time: the MinGW headers do not declare it.
    using GetCurrentPackageFullNameFn = LONG(WINAPI*)(UINT32*, PWSTR);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto query = kernel == nullptr ? nullptr
                                         : reinterpret_cast<GetCurrentPackageFullNameFn>(reinterpret_cast<void*>(
                                             GetProcAddress(kernel, "GetCurrentPackageFullName")));
    if (query == nullptr)
        return false; // a Windows without packages
    UINT32 length = 0;
    return PackageIdentity::IsPackagedAnswer(query(&length, nullptr));
}
} // namespace

bool PackageIdentity::IsPackaged()
{
    static const bool packaged = AskWindows();
    return packaged;
}

bool PackageIdentity::IsPackagedAnswer(long result)
{
    return result != AppModelErrorNoPackage;
}

} // namespace qv
