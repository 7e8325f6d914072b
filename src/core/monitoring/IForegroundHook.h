#pragma once

namespace qv {

// A platform's report of foreground-window changes and title changes of the foreground window; it
// runs the callback it was made with on each one. Made, used and disposed on the UI thread. Making one
// throws ForegroundHookRefused when the platform will not deliver the events.
class IForegroundHook {
public:
    virtual ~IForegroundHook() = default;

    // Stops reporting; safe to call twice.
    virtual void Dispose() = 0;

protected:
    IForegroundHook() = default;
    IForegroundHook(const IForegroundHook&) = default;
    IForegroundHook& operator=(const IForegroundHook&) = default;
};

} // namespace qv
