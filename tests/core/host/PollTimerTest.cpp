#include "monitoring/PollTimer.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace qv;
using namespace std::chrono_literals;

namespace {

// Counts the timer's calls and lets the test wait for a number of them.
class Calls {
public:
    void Add()
    {
        const std::lock_guard lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool WaitFor(int count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_count >= count; });
    }
    int Count()
    {
        const std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex; // guards m_count
    std::condition_variable m_changed;
    int m_count = 0;
};

TEST(PollTimerTest, TheFirstCallComesAtOnceAndNoneAfterDispose)
{
    Calls calls;
    PollTimer timer(1h, [&] { calls.Add(); });
    ASSERT_TRUE(calls.WaitFor(1)) << "the first call does not wait a period";
    timer.Dispose(); // returns at once although the next call is an hour away
    timer.Dispose();
    EXPECT_EQ(calls.Count(), 1);
}

TEST(PollTimerTest, CallsRepeatEveryPeriodUntilDisposed)
{
    Calls calls;
    PollTimer timer(1ms, [&] { calls.Add(); });
    ASSERT_TRUE(calls.WaitFor(3));
    timer.Dispose();
    EXPECT_GE(calls.Count(), 3);
}

TEST(PollTimerTest, CallNowBringsTheNextCallForward)
{
    Calls calls;
    PollTimer timer(1h, [&] { calls.Add(); });
    ASSERT_TRUE(calls.WaitFor(1));
    EXPECT_TRUE(timer.CallNow());
    ASSERT_TRUE(calls.WaitFor(2)) << "the call brought forward did not come";
    EXPECT_TRUE(timer.CallNow());
    ASSERT_TRUE(calls.WaitFor(3));
    timer.Dispose();
    EXPECT_EQ(calls.Count(), 3) << "the period counts on from the call brought forward, an hour";
}

} // namespace
