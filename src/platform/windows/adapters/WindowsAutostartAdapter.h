#pragma once

#include "common/IAutostart.h"
#include "windows/WindowsAutostart.h"

#include <QString>

namespace qv {

// The Run-key autostart behind the core's autostart interface, repaired at construction as the
// composition root requires. Windows builds only.
class WindowsAutostartAdapter final : public IAutostart {
public:
    // executablePath: this program's executable (QCoreApplication::applicationFilePath, native
    // separators); empty when unknown.
    explicit WindowsAutostartAdapter(const QString& executablePath);

    bool IsEnabled() override;
    void SetEnabled(bool enabled) override;

private:
    WindowsAutostart m_autostart;
};

} // namespace qv
