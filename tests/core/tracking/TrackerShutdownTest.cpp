#include "core/tracking/TrackerFixture.h"
#include "monitoring/TickPump.h"

#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace qv {
namespace {

using testing::Window;

// The monitoring host's shutdown order: stop the pump (waiting for the running tick), flush the tracker,
// then destroy the tracker and the stores. Run under AddressSanitizer, a tick that outlived the pump's
// stop would touch destroyed objects.
class TrackerShutdownTest : public testing::TrackerFixture { };

TEST_F(TrackerShutdownTest, StoppingThePumpWaitsForTheRunningTickBeforeAnythingIsDestroyed)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    std::atomic<int> ticks { 0 };
    std::atomic<int> failures { 0 };
    std::atomic<bool> sampled { false };
    std::latch tickEntered(1);
    std::atomic<bool> entered { false };

    ActivityTracker& tracker = Tracker();
    tracker.Sampled.subscribe([&](const ActivitySample&) { sampled.store(true); });
    for (int i = 0; i < 400; ++i) {
        m_probe.Push(Window("notepad.exe", "a.txt"));
    }
    auto pump = std::make_unique<TickPump>(
        [&] {
            ++ticks;
            tracker.Tick();
        },
        [&](std::exception_ptr) { ++failures; }, &pool);
    m_probe.OnForeground = [&] {
        if (!entered.exchange(true)) {
            tickEntered.count_down();
            // Keep this first tick running until the pump is being stopped.
            while (!pump->IsDisposed()) {
                std::this_thread::yield();
            }
        }
    };

    pump->Request();
    tickEntered.wait();

    constexpr int kThreads = 3;
    std::latch go(kThreads + 1);
    std::vector<std::thread> requesters;
    for (int t = 0; t < kThreads; ++t) {
        requesters.emplace_back([&] {
            go.arrive_and_wait();
            for (int i = 0; i < 100; ++i) {
                pump->Request();
            }
        });
    }
    go.arrive_and_wait();
    pump->Dispose();
    EXPECT_TRUE(sampled.load()) << "the running tick finished, handlers included, before the stop returned";
    const int ticksAtStop = ticks.load();
    for (std::thread& thread : requesters) {
        thread.join();
    }
    pool.waitForDone();
    EXPECT_EQ(ticks.load(), ticksAtStop) << "no tick after the stop";
    EXPECT_EQ(failures.load(), 0);

    tracker.Flush();
    EXPECT_EQ(tracker.OpenStretch(), std::nullopt);
    EXPECT_EQ(m_events->GrowingId(), std::nullopt);
    pump.reset();
    m_tracker.reset();
    m_summaries.reset();
    m_events.reset();
    m_database.reset();
}

} // namespace
} // namespace qv
