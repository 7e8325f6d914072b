#include "interaction/EmergencyShakeDetector.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qv {
namespace {

struct Move {
    double x;
    std::int64_t timeMs;
};

// Positions fed 100 ms apart, starting at 0 ms.
std::vector<Move> evenly(const std::vector<double>& xs)
{
    std::vector<Move> moves;
    std::int64_t time = 0;
    for (double x : xs) {
        moves.push_back({ x, time });
        time += 100;
    }
    return moves;
}

// The indices of the calls that answered true.
std::vector<int> detections(EmergencyShakeDetector& detector, const std::vector<Move>& moves)
{
    std::vector<int> hits;
    for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
        if (detector.Feed(moves[i].x, moves[i].timeMs)) {
            hits.push_back(i);
        }
    }
    return hits;
}

struct ShakeCase {
    std::string name;
    std::vector<Move> moves;
    std::vector<int> expectedHits;
};

TEST(EmergencyShakeDetector, RecognisesShakesFromPointerSequences)
{
    const ShakeCase cases[] = {
        { "four swings of 200 px: the sixth call reveals the fourth turn", evenly({ 0, 200, 0, 200, 0, 200 }), { 5 } },
        { "swings of 119 px never count", evenly({ 0, 119, 0, 119, 0, 119, 0, 119, 0, 119 }), {} },
        { "swings of exactly 120 px count", evenly({ 0, 120, 0, 120, 0, 120 }), { 5 } },
        { "a swing made of several steps is one swing", evenly({ 0, 60, 120, 180, 120, 60, 0, 180, 0, 180 }), { 9 } },
        { "repeating the same x changes nothing", evenly({ 0, 0, 200, 200, 0, 0, 200, 200, 0, 200 }), { 9 } },
        { "a back-step splits a swing: swings are measured between turning points",
            evenly({ 0, 100, 90, 220, 0, 220, 0, 220 }), { 7 } },
        { "three turns are not enough", evenly({ 0, 200, 0, 200, 0 }), {} },
        { "a turn exactly 1,500 ms old stays",
            { { 0, 0 }, { 200, 0 }, { 0, 0 }, { 200, 500 }, { 0, 1000 }, { 200, 1500 } }, { 5 } },
        { "turns spanning 1,600 ms: the first has left when the fourth arrives; a fifth completes it",
            { { 0, 0 }, { 200, 0 }, { 0, 0 }, { 200, 500 }, { 0, 1000 }, { 200, 1600 }, { 0, 1900 } }, { 6 } },
        { "a fifth turn more than 1,500 ms after the second does not complete it either",
            { { 0, 0 }, { 200, 0 }, { 0, 0 }, { 200, 500 }, { 0, 1000 }, { 200, 1600 }, { 0, 2001 } }, {} },
        { "after a shake the next call is only a new start", evenly({ 0, 200, 0, 200, 0, 200, 0, 200, 0, 200, 0, 200 }),
            { 5, 11 } },
    };
    for (const auto& c : cases) {
        EmergencyShakeDetector detector;
        EXPECT_EQ(detections(detector, c.moves), c.expectedHits) << c.name;
    }
}

TEST(EmergencyShakeDetector, APauseResetsNothingButALaterTurnDropsOldStamps)
{
    // Three quick turns, then ten seconds without horizontal movement. The pause keeps the swing
    // going, so the next movement is a counted turn, which drops the three old stamps.
    EmergencyShakeDetector detector;
    const std::vector<Move> moves { { 0, 0 }, { 200, 0 }, { 0, 100 }, { 200, 200 }, { 0, 300 }, { 0, 10'000 },
        { 200, 10'100 } };
    EXPECT_TRUE(detections(detector, moves).empty());
    EXPECT_FALSE(detector.Feed(0, 10'200));
    EXPECT_FALSE(detector.Feed(200, 10'300));
    EXPECT_TRUE(detector.Feed(0, 10'400));
}

} // namespace
} // namespace qv
