#pragma once

#include "monitoring/IForegroundHook.h"

#include <functional>
#include <memory>

namespace qv {

class X11ForegroundHook;

// The X11 foreground hook behind the core's hook interface, for the monitoring host. Made on the UI
// thread, which must run a Qt event loop: the reports arrive there.
class X11ForegroundHookAdapter final : public IForegroundHook {
public:
    // Throws ForegroundHookRefused with the hook's message when the display offers no property events
    // (or QNTV_SMOKE is set).
    explicit X11ForegroundHookAdapter(std::function<void()> onChange);
    ~X11ForegroundHookAdapter() override;

    X11ForegroundHookAdapter(const X11ForegroundHookAdapter&) = delete;
    X11ForegroundHookAdapter& operator=(const X11ForegroundHookAdapter&) = delete;

    void Dispose() override;

    // The monitoring host's hook factory.
    static std::unique_ptr<IForegroundHook> Create(std::function<void()> onChange);

private:
    std::unique_ptr<X11ForegroundHook> m_hook;
};

} // namespace qv
