#include "behaviours/WheelGlide.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = WheelGlide::Clock;

const Clock::time_point t0 {};

TEST(WheelGlide, ThreeQuickNotchesStopAtTheEndOfShortContent)
{
    WheelGlide glide;
    EXPECT_TRUE(glide.Push(50, 0, 120, t0));
    EXPECT_FALSE(glide.Push(50, 10, 120, t0 + 10ms));
    EXPECT_FALSE(glide.Push(50, 20, 120, t0 + 20ms));
    EXPECT_EQ(glide.Target(), 120);
}

TEST(WheelGlide, NotchesDuringAGlideAddUpAndArriveWithin160MsOfTheLast)
{
    WheelGlide glide;
    glide.Push(50, 0, 10000, t0);
    glide.Push(50, 10, 10000, t0 + 10ms);
    glide.Push(50, 20, 10000, t0 + 20ms);
    EXPECT_EQ(glide.Target(), 150);

    const WheelGlide::Frame halfway = glide.Step(t0 + 100ms); // t = 0.5 from offset 20
    EXPECT_DOUBLE_EQ(halfway.Offset, 20 + 130 * (1 - 0.125));
    EXPECT_TRUE(halfway.More);

    const WheelGlide::Frame last = glide.Step(t0 + 180ms);
    EXPECT_EQ(last.Offset, 150);
    EXPECT_FALSE(last.More);
    EXPECT_FALSE(glide.IsRunning());
}

TEST(WheelGlide, AnIdleGlideStartsFromThePresentOffsetAndClampsAtTheTop)
{
    WheelGlide glide;
    glide.Push(50, 0, 500, t0);
    glide.Step(t0 + 200ms);
    EXPECT_TRUE(glide.Push(-50, 30, 500, t0 + 1s));
    EXPECT_EQ(glide.Target(), 0);
    EXPECT_EQ(glide.Step(t0 + 1s).Offset, 30);
}

} // namespace
} // namespace qv
