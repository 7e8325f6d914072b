#pragma once

#include <QString>
#include <cstdint>

namespace qv {

// The window that has the keyboard focus. A value record: build it with designated initialisers
// ({ .WindowId = ..., .App = ... }) and treat it as immutable afterwards. Equality compares every
// member, the strings ordinally (so titles that differ only in letter case differ).
struct ForegroundInfo {
    std::int64_t WindowId = 0; // the window's handle value
    std::int32_t ProcessId = 0; // the process that owns the window
    QString App; // that process's executable file name with extension, e.g. "chrome.exe"
    QString Title; // the window's title; empty when it has none

    bool operator==(const ForegroundInfo&) const = default;

    // "ForegroundInfo { WindowId = 1, ProcessId = 2, App = chrome.exe, Title = Inbox }"
    QString toString() const;
};

} // namespace qv
