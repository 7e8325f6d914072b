#pragma once

namespace qv {

// A running repeating timer of the monitoring loop. Dispose stops it: once it returns, the callback is
// not running and will not run again. Safe to call twice; the destructor disposes.
class IPollTimer {
public:
    virtual ~IPollTimer() = default;

    virtual void Dispose() = 0;

protected:
    IPollTimer() = default;
    IPollTimer(const IPollTimer&) = default;
    IPollTimer& operator=(const IPollTimer&) = default;
};

} // namespace qv
