#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

class QThreadPool;

namespace qv {

// Runs a tick action on the thread pool (or on a worker thread that asks with RequestHere), never two at once, however
// often and from however many threads a tick is requested. A request while idle starts a tick at once; any number of
// requests that arrive while a tick runs cause exactly one more tick.
//
// Request() may be called from any thread. Dispose() stops the pump: no tick starts after it, and it
// waits until a tick that is running (or queued) has finished, so that the caller may then destroy
// what the action uses. Called from inside the tick action itself it does not wait (it cannot).
class TickPump {
public:
    using Action = std::function<void()>;
    using ErrorCallback = std::function<void(std::exception_ptr)>;

    // tick: the action, run on a pool thread. onError (may be empty): receives what the action threw;
    // the pump goes on serving requests. pool: where drains run; null for Qt's global pool.
    explicit TickPump(Action tick, ErrorCallback onError = {}, QThreadPool* pool = nullptr);
    ~TickPump(); // disposes
    TickPump(const TickPump&) = delete;
    TickPump& operator=(const TickPump&) = delete;

    void Request();
    // As Request, but when no tick is running or queued the tick runs on the calling thread before this
    // returns, instead of waking a pool thread: for a caller that is a worker thread of its own (the
    // loop's timer). Not from the UI thread.
    void RequestHere();
    void Dispose();

    bool IsDisposed() const noexcept { return m_disposed.load(); }

private:
    // Starts a drain unless disposed, in which case it clears the running flag instead. The caller has
    // set the running flag; countedAlready: the caller is a drain handing its count on to the next.
    void QueueDrain(bool countedAlready);
    void Drain() noexcept;
    void RunTicks() noexcept;

    Action m_tick;
    ErrorCallback m_onError;
    QThreadPool* m_pool;
    std::atomic<int> m_pending { 0 }; // 1 when a tick was asked for and not yet started
    std::atomic<int> m_running { 0 }; // 1 while a drain is queued or running
    std::atomic<bool> m_disposed { false };
    std::mutex m_drainMutex; // guards m_drains; serialises queueing against Dispose
    std::condition_variable m_drainsDone; // signalled when m_drains drops to 0
    int m_drains = 0; // drains queued or running
};

} // namespace qv
