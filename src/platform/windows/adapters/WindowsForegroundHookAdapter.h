#pragma once

#include "monitoring/IForegroundHook.h"
#include "windows/ForegroundHook.h"

#include <functional>
#include <memory>

namespace qv {

// The WinEvent foreground hook behind the core's hook interface, for the monitoring host. Made on the
// UI thread, whose message loop receives the events. Windows builds only.
class WindowsForegroundHookAdapter final : public IForegroundHook {
public:
    // Throws ForegroundHookRefused with the hook's message when Windows refuses the hook (or
    // QNTV_SMOKE is set).
    explicit WindowsForegroundHookAdapter(std::function<void()> onChange);

    void Dispose() override;

    // The monitoring host's hook factory.
    static std::unique_ptr<IForegroundHook> Create(std::function<void()> onChange);

private:
    std::unique_ptr<ForegroundHook> m_hook;
};

} // namespace qv
