#pragma once

#include <functional>

namespace qv {

// Runs work on the UI thread: Post queues the action on the UI thread's event loop and returns at once.
// Callable from any thread; the action runs later, after the events already queued.
class IUiDispatcher {
public:
    virtual ~IUiDispatcher() = default;

    virtual void Post(std::function<void()> action) = 0;

protected:
    IUiDispatcher() = default;
    IUiDispatcher(const IUiDispatcher&) = default;
    IUiDispatcher& operator=(const IUiDispatcher&) = default;
};

} // namespace qv
