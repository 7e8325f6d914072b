#include "monitoring/PollTimer.h"

#include <utility>

namespace qv {

PollTimer::PollTimer(std::chrono::milliseconds period, std::function<void()> callback)
    : m_period(period)
    , m_callback(std::move(callback))
    , m_thread([this] { Run(); })
{
}

PollTimer::~PollTimer()
{
    Dispose();
}

void PollTimer::Dispose()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void PollTimer::Run()
{
    // Steady deadlines: a late call does not shift the ones after it.
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        lock.unlock();
        m_callback();
        lock.lock();
        next += m_period;
        m_wake.wait_until(lock, next, [this] { return m_stopping; });
    }
}

} // namespace qv
