#pragma once

#include "monitoring/IPollTimer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// A timer on its own thread: calls the callback at once, then once every period until disposed. The
// callback must be short (the monitoring loop's only asks the tick pump for a tick) and must not throw.
class PollTimer final : public IPollTimer {
public:
    PollTimer(std::chrono::milliseconds period, std::function<void()> callback);
    ~PollTimer() override;

    PollTimer(const PollTimer&) = delete;
    PollTimer& operator=(const PollTimer&) = delete;

    // Stops the timer and waits for a running callback. Not from inside the callback.
    void Dispose() override;

private:
    void Run();

    const std::chrono::milliseconds m_period;
    const std::function<void()> m_callback;
    std::mutex m_mutex; // guards m_stopping
    std::condition_variable m_wake; // signalled when m_stopping is set
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace qv
