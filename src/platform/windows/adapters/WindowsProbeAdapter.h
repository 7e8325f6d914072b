#pragma once

#include "common/IPlatformProbe.h"
#include "windows/WindowsPlatformProbe.h"

namespace qv {

// The Win32 probe behind the core's probe interface: standard strings become QStrings, milliseconds
// become a TimeSpan. Windows builds only.
class WindowsProbeAdapter final : public IPlatformProbe {
public:
    std::optional<ForegroundInfo> GetForeground() override;
    TimeSpan GetInputIdleTime() override;
    bool IsSessionLocked() override;

private:
    WindowsPlatformProbe m_probe;
};

} // namespace qv
