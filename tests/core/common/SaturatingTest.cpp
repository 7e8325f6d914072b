#include "common/Saturating.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qv {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Saturating, CountsStopAtTheEndsOfTheRangeInsteadOfWrapping)
{
    EXPECT_EQ(Saturating::ToInt(42), 42);
    EXPECT_EQ(Saturating::ToInt(std::int64_t(kMax) + 1), kMax);
    EXPECT_EQ(Saturating::ToInt(std::int64_t(kMin) - 1), kMin);
    EXPECT_EQ(Saturating::ToInt(std::int64_t(35'791'395) * 60), kMax) << "a hand-edited threshold in minutes";

    EXPECT_EQ(Saturating::Sum(kMax - 10, 10), kMax);
    EXPECT_EQ(Saturating::Sum(kMax, 1), kMax);
    EXPECT_EQ(Saturating::Sum(kMin, -1), kMin);
    EXPECT_EQ(Saturating::Sum(100, -30), 70);
}

TEST(Saturating, WholeSecondsDropTheFractionAndStayWithinZeroAndTheLargestCount)
{
    struct Case {
        double seconds;
        int expected;
    };
    const Case cases[] = {
        { 0.0, 0 },
        { 0.999, 0 },
        { 59.9, 59 },
        { -3.5, 0 },
        { 2147483647.5, kMax },
        { 2147483648.0, kMax },
        { 1e300, kMax },
        { std::numeric_limits<double>::infinity(), kMax },
        { -std::numeric_limits<double>::infinity(), 0 },
        { std::nan(""), 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saturating::WholeSeconds(c.seconds), c.expected) << c.seconds;
    }
}

} // namespace
} // namespace qv
