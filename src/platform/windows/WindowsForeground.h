#pragma once

#include <cstdint>
#include <string>

namespace qv {

// The window in front as the Win32 probe reads it, in standard types; the adapter turns it into the
// core's ForegroundInfo member by member.
struct WindowsForeground {
    std::int64_t WindowId = 0; // the window's handle value
    std::int32_t ProcessId = 0; // the owning process; for a hosted store app the hosted app's
    std::wstring App; // that process's executable file name with extension
    std::wstring Title; // the window's title; "" when it has none

    bool operator==(const WindowsForeground&) const = default;
};

} // namespace qv
