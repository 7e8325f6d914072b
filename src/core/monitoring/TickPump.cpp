#include "monitoring/TickPump.h"

#include <QThreadPool>
#include <utility>

namespace qv {

namespace {
// The pump whose drain runs on this thread, so that Dispose from inside a tick does not wait for itself.
thread_local const TickPump* t_draining = nullptr;
} // namespace

TickPump::TickPump(Action tick, ErrorCallback onError, QThreadPool* pool)
    : m_tick(std::move(tick))
    , m_onError(std::move(onError))
    , m_pool(pool != nullptr ? pool : QThreadPool::globalInstance())
{
}

TickPump::~TickPump()
{
    Dispose();
}

void TickPump::Request()
{
    if (m_disposed.load()) {
        return;
    }
    m_pending.exchange(1);
    int idle = 0;
    if (!m_running.compare_exchange_strong(idle, 1)) {
        return; // the running drain sees the pending flag
    }
    QueueDrain(false);
}

void TickPump::RequestHere()
{
    if (m_disposed.load()) {
        return;
    }
    m_pending.exchange(1);
    int idle = 0;
    if (!m_running.compare_exchange_strong(idle, 1)) {
        return; // the running drain sees the pending flag
    }
    {
        const std::lock_guard lock(m_drainMutex);
        if (m_disposed.load()) {
            m_running.exchange(0);
            return;
        }
        ++m_drains;
    }
    Drain();
}

void TickPump::QueueDrain(bool countedAlready)
{
    {
        const std::lock_guard lock(m_drainMutex);
        if (m_disposed.load()) {
            m_running.exchange(0);
            if (countedAlready && --m_drains == 0) {
                m_drainsDone.notify_all();
            }
            return;
        }
        if (!countedAlready) {
            ++m_drains;
        }
    }
    m_pool->start([this] { Drain(); });
}

void TickPump::Drain() noexcept
{
    t_draining = this;
    RunTicks();
    t_draining = nullptr;

    m_running.exchange(0);
    // A request may have come after the loop's last look at the pending flag but before the running
    // flag was cleared; it found the flag still set and left the tick to this drain.
    int idle = 0;
    if (m_pending.load() == 1 && !m_disposed.load() && m_running.compare_exchange_strong(idle, 1)) {
        QueueDrain(true);
        return;
    }
    const std::lock_guard lock(m_drainMutex);
    if (--m_drains == 0) {
        m_drainsDone.notify_all();
    }
}

void TickPump::RunTicks() noexcept
{
    try {
        while (m_pending.exchange(0) == 1 && !m_disposed.load()) {
            try {
                m_tick();
            } catch (...) {
                if (m_onError) {
                    m_onError(std::current_exception());
                }
            }
        }
    } catch (...) {
        // The error callback threw: this drain ends; a pending request is picked up by the next one.
    }
}

void TickPump::Dispose()
{
    std::unique_lock lock(m_drainMutex);
    m_disposed.store(true);
    if (t_draining == this) {
        return;
    }
    m_drainsDone.wait(lock, [this] { return m_drains == 0; });
}

} // namespace qv
