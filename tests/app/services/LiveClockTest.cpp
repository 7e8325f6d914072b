#include "services/LiveClock.h"

#include "app/viewmodels/GuiApp.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LiveClock, EachTickIsAimedAtFifteenMillisecondsPastTheNextWholeSecond)
{
    const struct {
        int millisecond;
        int interval;
    } cases[] = { { 0, 1015 }, { 15, 1000 }, { 500, 515 }, { 999, 16 } };
    for (const auto& c : cases) {
        EXPECT_EQ(LiveClock::IntervalAt(c.millisecond), c.interval) << c.millisecond;
    }
}

TEST(LiveClock, StartsOnceStopsAndReAimsAtEveryTick)
{
    int millisecond = 999;
    LiveClock clock([&] { return millisecond; });
    QSignalSpy ticks(&clock, &ILiveClock::ticked);
    EXPECT_FALSE(clock.IsRunning());

    clock.Start();
    EXPECT_TRUE(clock.IsRunning());
    EXPECT_EQ(clock.Interval(), 16);
    millisecond = 0;
    clock.Start(); // already running: not aimed again
    EXPECT_EQ(clock.Interval(), 16);

    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(clock.Interval(), 1015) << "aimed again at the tick";

    clock.Stop();
    EXPECT_FALSE(clock.IsRunning());
    const qsizetype seen = ticks.count();
    millisecond = 999;
    EXPECT_FALSE(ticks.wait(100)) << "no tick after Stop";
    EXPECT_EQ(ticks.count(), seen);
}

} // namespace
} // namespace qv
