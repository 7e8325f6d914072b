#include "EngineFixture.h"

#include <gmock/gmock.h>

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString kVideo = QStringLiteral("video.exe");

void blockWithTwoSnoozes(GroupConfig& c)
{
    c.RestrictEnabled = true;
    c.RestrictAfterMinutes = 30;
    c.RestrictSnooze = SnoozeConfig(true, 5, 2);
}

using ClockSetBackTest = EngineFixture;

// Within the usage day: the day's use, snoozes and pause stay the day's. A retry or a pause that
// began after the new time is over at once, so setting the clock back cannot stretch a 5-minute
// snooze or a 15-minute pause into an hour.
TEST_F(ClockSetBackTest, WithinTheDayKeepsTheDaysCountsAndEndsRunningPutOffs)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, blockWithTwoSnoozes);
    EXPECT_THAT(Use(kVideo, 1804), ElementsAre("block V AllowanceSpent@1800 snooze=2"));
    Engine().ContinueAfterRestrict(id, PromptAnswer::Snoozed);
    Engine().QuickDisable(15);
    ASSERT_TRUE(Engine().DisabledUntil());

    Clock().advance(-std::chrono::hours(1)); // 10:30 -> 09:30, same usage day

    EXPECT_FALSE(Engine().DisabledUntil()); // the pause ended ...
    EXPECT_TRUE(Engine().PauseUsedToday()); // ... and stays the day's one pause
    Engine().QuickDisable(15);
    EXPECT_FALSE(Engine().DisabledUntil());
    EXPECT_EQ(Used(id), 1800); // the day's use is kept
    // The snooze is over at once; one of the two snoozes is spent today.
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("block V AllowanceSpent@1800 snooze=1"));
    EXPECT_EQ(Status(id).OpensToday, 1); // the session went on, no new open
}

// The tick's sample is stamped when the tick begins; the user's answer, given on the UI thread
// while the tick probes and writes, lies a moment after it. Judged late, that sample is no clock
// set back: the snooze and the pause go on.
TEST_F(ClockSetBackTest, ASampleJudgedAfterAnAnswerGivenMeanwhileEndsNoSnoozeOrPause)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, blockWithTwoSnoozes);
    EXPECT_THAT(Use(kVideo, 1804), ElementsAre("block V AllowanceSpent@1800 snooze=2"));

    QDateTime stamp = Clock().GetUtcNow().addSecs(kTickSec); // the next tick begins ...
    Clock().advance(std::chrono::seconds(kTickSec + 1)); // ... and a second later the user snoozes
    Engine().ContinueAfterRestrict(id, PromptAnswer::Snoozed);
    SampleStampedAt(stamp, kVideo);
    EXPECT_THAT(Log(), ElementsAre("block V AllowanceSpent@1800 snooze=2"));
    EXPECT_THAT(Use(kVideo, 296), IsEmpty()); // the whole snooze of 300 s ...
    EXPECT_THAT(Use(kVideo, 4), ElementsAre("block V AllowanceSpent@2105 snooze=1")); // ... from the answer

    Engine().ContinueAfterRestrict(id, PromptAnswer::Dismissed);
    Use(QStringLiteral("editor.exe"), 20); // the block would return at the next look at the app
    stamp = Clock().GetUtcNow().addSecs(kTickSec);
    Clock().advance(std::chrono::seconds(kTickSec + 1));
    Engine().QuickDisable(15);
    const std::size_t before = Log().size();
    SampleStampedAt(stamp, kVideo);
    Use(kVideo, 60);
    EXPECT_EQ(Log().size(), before) << "the pause holds the block";
    EXPECT_TRUE(Engine().DisabledUntil());
}

// The two minutes' hold after an edit run from the edit: setting the clock back three hours
// afterwards does not give three hours without the block.
TEST_F(ClockSetBackTest, AHoldAfterAnEditEndsWhenTheClockIsSetBack)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, blockWithTwoSnoozes);
    EXPECT_THAT(Use(kVideo, 1704), IsEmpty());
    EditGroup(id, [](GuardGroup& g) { g.Config.WarnStaySec = 90; });
    Clock().advance(-std::chrono::hours(3)); // 10:28 -> 07:28, same usage day
    EXPECT_THAT(Use(kVideo, 120), ElementsAre("block V AllowanceSpent@1800 snooze=2"));
}

struct DayBack {
    const char* name;
    std::function<void(ManualClock&)> setBack;
    std::function<void(ManualClock&)> restore;
    int usedOnTheEarlierDay; // the use the engine sees there
    bool blockOnTheEarlierDay; // whether the block applies there
};

const DayBack kDayBack[] = {
    { "ClockSetBackADay", [](ManualClock& c) { c.advance(-std::chrono::hours(24)); },
        [](ManualClock& c) { c.advance(std::chrono::hours(24)); }, 0, false },
    // 09:00 UTC is 10:00 in Berlin but 23:00 of the day before in Honolulu.
    { "ZoneChangeToTheDayBefore", [](ManualClock& c) { c.setZone(QTimeZone("Pacific/Honolulu")); },
        [](ManualClock& c) { c.setZone(QTimeZone("Europe/Berlin")); }, 1800, true },
};

class DaySetBack : public EngineFixture, public ::testing::WithParamInterface<DayBack> { };

// A whole day back: the engine rolls to the earlier usage day, so it shows and limits that day's
// use (the clock set back sees the earlier day's stretches, none here; after the zone change the
// same stretches fall into the earlier day's window, so the use and the block stay). A day that goes
// back is no new day: the pause and the snoozes spent stay spent there, and a snooze spent there is
// still spent when the real day comes back.
TEST_P(DaySetBack, RollsToTheEarlierDayAndBack)
{
    const qint64 id = AddGroup(QStringLiteral("V"), kVideo, blockWithTwoSnoozes);
    Use(kVideo, 1804);
    Engine().ContinueAfterRestrict(id, PromptAnswer::Snoozed);
    Engine().QuickDisable(15);
    Engine().CancelQuickDisable();

    GetParam().setBack(Clock());
    EXPECT_EQ(Used(id), GetParam().usedOnTheEarlierDay);
    EXPECT_EQ(Status(id).OpensToday, 0);
    EXPECT_TRUE(Engine().PauseUsedToday());
    SnoozeConfig snooze(true, 5, 2);
    EXPECT_EQ(Snooze().Offer(QStringLiteral("rule.%1.block").arg(id), snooze, 5).Remaining, 1);
    const auto earlier = Use(kVideo, 40);
    if (GetParam().blockOnTheEarlierDay) {
        // Schedules start afresh on the earlier day: the block comes at once, with the snooze left.
        EXPECT_THAT(earlier, ElementsAre("block V AllowanceSpent@1808 snooze=1"));
    } else {
        EXPECT_THAT(earlier, IsEmpty());
    }
    Engine().QuickDisable(5); // the pause was taken today
    EXPECT_FALSE(Engine().DisabledUntil());
    Snooze().Spend(QStringLiteral("rule.%1.block").arg(id));

    GetParam().restore(Clock());
    EXPECT_GE(Used(id), 1800); // today's use counts again from the timeline
    EXPECT_TRUE(Engine().PauseUsedToday());
    Log().clear();
    Use(kVideo, 8);
    // The block returns at the first check, with both of today's snoozes spent.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_THAT(Log()[0], ::testing::EndsWith("snooze=0"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DaySetBack, ::testing::ValuesIn(kDayBack),
    [](const ::testing::TestParamInfo<DayBack>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv::testing
