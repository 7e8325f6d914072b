#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace qv {

// Runs an action once, a delay from now, on the UI thread; not at all when the context object is
// destroyed first. Timers started this way are never cancelled. Tests put a manual version in place.
class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;

    virtual void Start(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) = 0;

protected:
    IOneShotTimer() = default;
    IOneShotTimer(const IOneShotTimer&) = default;
    IOneShotTimer& operator=(const IOneShotTimer&) = default;
};

} // namespace qv
