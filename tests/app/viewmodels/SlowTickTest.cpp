#include "viewmodels/SlowTick.h"

#include <gtest/gtest.h>
#include <vector>

namespace qv {
namespace {

std::vector<bool> Calls(SlowTick& tick, int count)
{
    std::vector<bool> results;
    for (int i = 0; i < count; ++i) {
        results.push_back(tick.Next());
    }
    return results;
}

TEST(SlowTick, EveryFifthCallIsTrue)
{
    SlowTick tick;
    const std::vector<bool> expected { false, false, false, false, true, false, false, false, false, true };
    EXPECT_EQ(Calls(tick, 10), expected);
}

TEST(SlowTick, ResetStartsTheCountAgain)
{
    SlowTick tick;
    Calls(tick, 3);
    tick.Reset();
    const std::vector<bool> expected { false, false, false, false, true };
    EXPECT_EQ(Calls(tick, 5), expected);
}

} // namespace
} // namespace qv
