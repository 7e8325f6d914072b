#include "WindowsAutostartAdapter.h"

#include <QDir>

namespace qv {

namespace {
std::optional<std::wstring> PathOf(const QString& executablePath)
{
    if (executablePath.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(executablePath).toStdWString();
}
} // namespace

WindowsAutostartAdapter::WindowsAutostartAdapter(const QString& executablePath)
    : m_autostart(PathOf(executablePath))
{
    m_autostart.RepairEntry();
}

bool WindowsAutostartAdapter::IsEnabled()
{
    return m_autostart.IsEnabled();
}

void WindowsAutostartAdapter::SetEnabled(bool enabled)
{
    m_autostart.SetEnabled(enabled);
}

} // namespace qv
