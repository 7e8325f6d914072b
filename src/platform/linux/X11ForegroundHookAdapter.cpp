#include "linux/X11ForegroundHookAdapter.h"

#include "linux/X11ForegroundHook.h"
#include "monitoring/ForegroundHookRefused.h"

#include <stdexcept>
#include <utility>

namespace qv {

X11ForegroundHookAdapter::X11ForegroundHookAdapter(std::function<void()> onChange)
{
    try {
        m_hook = std::make_unique<X11ForegroundHook>(std::move(onChange));
    } catch (const std::runtime_error& error) {
        // The hook's only failure is the refusal.
        throw ForegroundHookRefused(error.what());
    }
}

X11ForegroundHookAdapter::~X11ForegroundHookAdapter() = default;

void X11ForegroundHookAdapter::Dispose()
{
    m_hook->Dispose();
}

std::unique_ptr<IForegroundHook> X11ForegroundHookAdapter::Create(std::function<void()> onChange)
{
    return std::make_unique<X11ForegroundHookAdapter>(std::move(onChange));
}

} // namespace qv
