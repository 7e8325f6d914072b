#include "monitoring/PollTimer.h"

#include <algorithm>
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

bool PollTimer::CallNow()
{
    {
        const std::lock_guard lock(m_mutex);
        m_next = std::chrono::steady_clock::now();
    }
    m_wake.notify_all();
    return true;
}

void PollTimer::Run()
{
    // Steady deadlines: a late call does not shift the ones after it.
    std::unique_lock lock(m_mutex);
    m_next = std::chrono::steady_clock::now();
    while (!m_stopping) {
        const auto now = std::chrono::steady_clock::now();
        if (now < m_next) {
            const auto deadline = m_next;
            m_wake.wait_until(lock, deadline, [&] { return m_stopping || m_next < deadline; });
            continue;
        }
        // A call brought forward counts the period from now; a late one does not shift the next.
        m_next = std::max(m_next, now - m_period) + m_period;
        lock.unlock();
        m_callback();
        lock.lock();
    }
}

} // namespace qv
