#include "monitoring/TickPump.h"

#include <QThreadPool>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

// A gate the tick action waits at until the test opens it.
class Gate {
public:
    void Open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex; // guards m_open
    std::condition_variable m_changed;
    bool m_open = false;
};

// Counts ticks and tells a waiting test when a given number has started.
class TickLog {
public:
    void Started()
    {
        const std::lock_guard lock(m_mutex);
        ++m_started;
        m_changed.notify_all();
    }
    void WaitForStarted(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_started >= count; });
    }
    int StartedCount()
    {
        const std::lock_guard lock(m_mutex);
        return m_started;
    }

private:
    std::mutex m_mutex; // guards m_started
    std::condition_variable m_changed;
    int m_started = 0;
};

// Tracks how many ticks run at once.
struct Overlap {
    std::atomic<int> running { 0 };
    std::atomic<int> most { 0 };
    void Enter()
    {
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) { }
    }
    void Leave() { --running; }
};

class TickPumpTest : public ::testing::Test {
protected:
    void SetUp() override { m_pool.setMaxThreadCount(4); }
    QThreadPool m_pool;
};

TEST_F(TickPumpTest, RequestsDuringARunningTickCauseExactlyOneMoreTick)
{
    Gate firstTickMayEnd;
    TickLog log;
    Overlap overlap;
    TickPump pump(
        [&] {
            overlap.Enter();
            log.Started();
            if (log.StartedCount() == 1) {
                firstTickMayEnd.Wait();
            }
            overlap.Leave();
        },
        {}, &m_pool);

    pump.Request();
    log.WaitForStarted(1);

    constexpr int kThreads = 4;
    constexpr int kRequestsEach = 10;
    std::latch go(kThreads);
    std::vector<std::thread> requesters;
    for (int t = 0; t < kThreads; ++t) {
        requesters.emplace_back([&] {
            go.arrive_and_wait();
            for (int i = 0; i < kRequestsEach; ++i) {
                pump.Request();
            }
        });
    }
    for (std::thread& thread : requesters) {
        thread.join();
    }
    firstTickMayEnd.Open();
    m_pool.waitForDone();

    EXPECT_EQ(log.StartedCount(), 2);
    EXPECT_EQ(overlap.most.load(), 1);

    pump.Request(); // idle again: a request starts a tick at once
    log.WaitForStarted(3);
    m_pool.waitForDone();
    EXPECT_EQ(log.StartedCount(), 3);
}

TEST_F(TickPumpTest, RequestHereRunsTheTickOnTheCallingThreadOnlyWhileIdle)
{
    TickLog log;
    std::mutex threadsMutex; // guards threads
    std::vector<std::thread::id> threads;
    TickPump pump(
        [&] {
            {
                const std::lock_guard lock(threadsMutex);
                threads.push_back(std::this_thread::get_id());
            }
            log.Started();
        },
        {}, &m_pool);

    pump.RequestHere(); // idle: the tick runs before the call returns, here
    ASSERT_EQ(log.StartedCount(), 1);
    {
        const std::lock_guard lock(threadsMutex);
        EXPECT_EQ(threads.at(0), std::this_thread::get_id());
    }

    // While a tick runs elsewhere, RequestHere only asks for one more, which the running drain takes.
    Gate runningTickMayEnd;
    TickPump busy(
        [&] {
            log.Started();
            if (log.StartedCount() == 2) {
                runningTickMayEnd.Wait();
            }
        },
        {}, &m_pool);
    busy.Request();
    log.WaitForStarted(2);
    busy.RequestHere();
    busy.RequestHere();
    EXPECT_EQ(log.StartedCount(), 2) << "RequestHere waited for or overlapped the running tick";
    runningTickMayEnd.Open();
    m_pool.waitForDone();
    EXPECT_EQ(log.StartedCount(), 3);

    busy.Dispose();
    busy.RequestHere();
    EXPECT_EQ(log.StartedCount(), 3) << "a tick after disposal";
}

TEST_F(TickPumpTest, ConcurrentRequestsNeverOverlapAndNoneIsLost)
{
    constexpr int kThreads = 6;
    constexpr int kRequestsEach = 2000;
    std::atomic<int> issued { 0 };
    std::atomic<int> seenAtLastStart { 0 };
    Overlap overlap;
    TickPump pump(
        [&] {
            overlap.Enter();
            seenAtLastStart.store(issued.load());
            overlap.Leave();
        },
        {}, &m_pool);

    std::latch go(kThreads);
    std::vector<std::thread> requesters;
    for (int t = 0; t < kThreads; ++t) {
        requesters.emplace_back([&] {
            go.arrive_and_wait();
            for (int i = 0; i < kRequestsEach; ++i) {
                ++issued;
                pump.Request();
            }
        });
    }
    for (std::thread& thread : requesters) {
        thread.join();
    }
    m_pool.waitForDone();

    EXPECT_EQ(overlap.most.load(), 1);
    EXPECT_EQ(seenAtLastStart.load(), kThreads * kRequestsEach) << "a tick started after the last request";
}

TEST_F(TickPumpTest, AThrowingTickGoesToTheErrorCallbackAndThePumpGoesOn)
{
    std::atomic<int> ticks { 0 };
    std::vector<std::string> errors; // written on the pool thread, read after waitForDone
    TickPump pump(
        [&] {
            if (++ticks == 1) {
                throw std::runtime_error("probe failed");
            }
        },
        [&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                errors.emplace_back(e.what());
            }
        },
        &m_pool);

    pump.Request();
    m_pool.waitForDone();
    pump.Request();
    m_pool.waitForDone();

    EXPECT_EQ(ticks.load(), 2);
    EXPECT_EQ(errors, std::vector<std::string> { "probe failed" });
}

TEST_F(TickPumpTest, AThrowingErrorCallbackEndsOnlyThatDrain)
{
    std::atomic<int> ticks { 0 };
    TickPump pump(
        [&] {
            ++ticks;
            throw std::runtime_error("tick");
        },
        [](std::exception_ptr) { throw std::runtime_error("callback"); }, &m_pool);

    pump.Request();
    m_pool.waitForDone();
    pump.Request();
    m_pool.waitForDone();
    EXPECT_EQ(ticks.load(), 2);
}

TEST_F(TickPumpTest, NoTickAfterDisposeAndDisposeWaitsForTheRunningTick)
{
    std::atomic<int> ticks { 0 };
    std::atomic<bool> tickFinished { false };
    TickLog log;
    std::unique_ptr<TickPump> pump;
    pump = std::make_unique<TickPump>(
        [&] {
            ++ticks;
            log.Started();
            // Hold the tick until the pump is being disposed, so Dispose meets a running tick.
            while (!pump->IsDisposed()) {
                std::this_thread::yield();
            }
            tickFinished.store(true);
        },
        TickPump::ErrorCallback {}, &m_pool);

    pump->Request();
    log.WaitForStarted(1);
    pump->Request(); // pending while the tick runs; dropped by the disposal
    pump->Dispose();
    EXPECT_TRUE(tickFinished.load()) << "Dispose returned before the running tick ended";

    pump->Request();
    m_pool.waitForDone();
    EXPECT_EQ(ticks.load(), 1);
    pump.reset();
}

TEST_F(TickPumpTest, DisposeFromInsideTheTickDoesNotWaitForItself)
{
    std::atomic<int> ticks { 0 };
    std::unique_ptr<TickPump> pump;
    pump = std::make_unique<TickPump>(
        [&] {
            ++ticks;
            pump->Dispose();
        },
        TickPump::ErrorCallback {}, &m_pool);

    pump->Request();
    m_pool.waitForDone();
    EXPECT_TRUE(pump->IsDisposed());
    pump->Request();
    m_pool.waitForDone();
    EXPECT_EQ(ticks.load(), 1);
}

} // namespace
} // namespace qv
