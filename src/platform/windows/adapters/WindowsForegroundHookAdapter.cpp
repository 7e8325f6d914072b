#include "windows/adapters/WindowsForegroundHookAdapter.h"

#include "monitoring/ForegroundHookRefused.h"

#include <stdexcept>
#include <utility>

namespace qv {

WindowsForegroundHookAdapter::WindowsForegroundHookAdapter(std::function<void()> onChange)
{
    try {
        m_hook = std::make_unique<ForegroundHook>(std::move(onChange));
    } catch (const std::runtime_error& error) {
        // The hook's only failure is the refusal.
        throw ForegroundHookRefused(error.what());
    }
}

void WindowsForegroundHookAdapter::Dispose()
{
    m_hook->Dispose();
}

std::unique_ptr<IForegroundHook> WindowsForegroundHookAdapter::Create(std::function<void()> onChange)
{
    return std::make_unique<WindowsForegroundHookAdapter>(std::move(onChange));
}

} // namespace qv
