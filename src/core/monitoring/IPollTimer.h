#pragma once

namespace qv {

// A running repeating timer of the monitoring loop. Dispose stops it: once it returns, the callback is
// not running and will not run again. Safe to call twice; the destructor disposes.
class IPollTimer {
public:
    virtual ~IPollTimer() = default;

    virtual void Dispose() = 0;
    // Brings the next call forward to now and counts the period from it, so that a sample asked for out
    // of turn stands for the timer's next one; false (the default) when this timer cannot, and the caller
    // then asks for the sample its own way. From any thread.
    virtual bool CallNow() { return false; }

protected:
    IPollTimer() = default;
    IPollTimer(const IPollTimer&) = default;
    IPollTimer& operator=(const IPollTimer&) = default;
};

} // namespace qv
