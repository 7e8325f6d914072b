#pragma once

#include "monitoring/IPollTimer.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// A timer on its own thread: calls the callback at once, then once every period until disposed; CallNow
// makes a call at once and counts the period on from it. The callback must not
// throw; it runs on the timer's thread (the monitoring loop's takes its sample there when the pump is
// idle, so that the timer wakes one thread, not two).
class PollTimer final : public IPollTimer {
public:
    PollTimer(std::chrono::milliseconds period, std::function<void()> callback);
    ~PollTimer() override;

    PollTimer(const PollTimer&) = delete;
    PollTimer& operator=(const PollTimer&) = delete;

    // Stops the timer and waits for a running callback. Not from inside the callback.
    void Dispose() override;
    bool CallNow() override;

private:
    void Run();

    const std::chrono::milliseconds m_period;
    const std::function<void()> m_callback;
    std::mutex m_mutex; // guards m_stopping and m_next
    std::condition_variable m_wake; // signalled when m_stopping is set or m_next brought forward
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_next;
    std::thread m_thread;
};

} // namespace qv
