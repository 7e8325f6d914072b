#include "WindowsProbeAdapter.h"

#include <QString>

namespace qv {

std::optional<ForegroundInfo> WindowsProbeAdapter::GetForeground()
{
    auto info = m_probe.GetForeground();
    if (!info)
        return std::nullopt;
    return ForegroundInfo { .WindowId = info->WindowId,
        .ProcessId = info->ProcessId,
        .App = QString::fromStdWString(info->App),
        .Title = QString::fromStdWString(info->Title) };
}

TimeSpan WindowsProbeAdapter::GetInputIdleTime()
{
    return m_probe.GetInputIdleTime();
}

bool WindowsProbeAdapter::IsSessionLocked()
{
    return m_probe.IsSessionLocked();
}

} // namespace qv
