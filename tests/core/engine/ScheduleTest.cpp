#include "common/ManualClock.h"
#include "common/TimedHold.h"
#include "core/stores/StoresFixture.h"
#include "exclusions/ExclusionMatch.h"
#include "exclusions/QuietTime.h"
#include "guard/RestrictSchedule.h"
#include "guard/WarnSchedule.h"
#include "snooze/BlockScreenImages.h"
#include "snooze/SnoozeCounter.h"
#include "storage/SettingKeys.h"
#include "upcoming/UpcomingMoment.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

const QTimeZone kBerlin("Europe/Berlin");

class ScheduleTest : public StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_counter = std::make_unique<SnoozeCounter>(Db(), m_clock);
    }
    void TearDown() override
    {
        m_counter.reset();
        StoresFixture::TearDown();
    }
    QDateTime Now() const { return m_clock.GetUtcNow(); }

    ManualClock m_clock { QDateTime(QDate(2024, 3, 11), QTime(10, 0), kBerlin), kBerlin };
    std::unique_ptr<SnoozeCounter> m_counter;
};

GroupConfig warnConfig(WarnStyle style, int snoozeMinutes = 5)
{
    GroupConfig c;
    c.WarnEnabled = true;
    c.SetWarnAfterMin(25);
    c.SetWarnRepeatMin(15);
    c.WarnStyle = style;
    c.WarnStaySec = 60;
    c.WarnSnooze = SnoozeConfig(true, snoozeMinutes, 1);
    return c;
}

TEST_F(ScheduleTest, SnoozeCounterCountsPerIdAndDay)
{
    const SnoozeConfig two(true, 5, 2);
    const QString warn = QStringLiteral("rule.1.warn");
    const QString block = QStringLiteral("rule.1.block");
    m_counter->Spend(block);
    EXPECT_EQ(m_counter->Offer(block, two, 5), (SnoozeOffer { true, 5, 1 }));
    EXPECT_TRUE(m_counter->Offer(block, two, 5).Available());
    EXPECT_EQ(m_counter->Offer(warn, two, 3), (SnoozeOffer { true, 3, 2 })); // counted apart
    m_counter->Spend(block);
    m_counter->Spend(block); // not checked against the budget
    EXPECT_EQ(m_counter->Offer(block, two, 5).Remaining, 0);
    EXPECT_FALSE(m_counter->Offer(block, two, 5).Available());
    EXPECT_FALSE(m_counter->Offer(warn, SnoozeConfig(false, 5, 2), 5).Available());
    EXPECT_TRUE(m_counter->IsToday());

    m_clock.setUtcNow(QDateTime(QDate(2024, 3, 12), QTime(5, 0), kBerlin)); // the next usage day
    EXPECT_EQ(m_counter->Offer(block, two, 5).Remaining, 2);
    EXPECT_FALSE(m_counter->IsToday());
    EXPECT_EQ(Db().GetSetting(SettingKeys::SnoozeBudgetUsedDay), QStringLiteral("2024-03-11")); // until a Spend
    EXPECT_EQ(SnoozeOffer().toString(),
        QStringLiteral("SnoozeOffer { Enabled = False, Minutes = 0, Remaining = 0, Available = False }"));
}

TEST_F(ScheduleTest, UnreadableCountsReadAsNone)
{
    Db().SetSetting(SettingKeys::SnoozeBudgetUsedDay, QStringLiteral("2024-03-11"));
    Db().SetSetting(SettingKeys::SnoozeCounts, QStringLiteral("{not json"));
    EXPECT_EQ(m_counter->Offer(QStringLiteral("daily.block"), SnoozeConfig(true, 5, 2), 5).Remaining, 2);
}

TEST_F(ScheduleTest, WarningBoundariesAndRepeats)
{
    const GroupConfig toast = warnConfig(WarnStyle::Toast);
    WarnSchedule early { .Key = QStringLiteral("w") };
    EXPECT_FALSE(early.TryFire(toast, 1000, 1500, *m_counter));
    EXPECT_FALSE(early.TryFire(toast, 1499, 1500, *m_counter));
    EXPECT_TRUE(early.TryFire(toast, 1502, 1500, *m_counter));
    EXPECT_EQ(early.NextAtSec, 2402);

    WarnSchedule late { .Key = QStringLiteral("w") };
    late.Aim(toast, 1500, 1500); // aimed first at exactly the threshold: waits for the next boundary
    EXPECT_EQ(late.NextAtSec, 2400);

    const GroupConfig page = warnConfig(WarnStyle::FullScreen);
    WarnSchedule full { .Key = QStringLiteral("w") };
    EXPECT_FALSE(full.TryFire(page, 1000, 1500, *m_counter)); // aims at 1500
    EXPECT_TRUE(full.TryFire(page, 1500, 1500, *m_counter));
    EXPECT_FALSE(full.TryFire(page, 1589, 1500, *m_counter));
    EXPECT_TRUE(full.TryFire(page, 1590, 1500, *m_counter)); // no answer: stay 60 + 30
    full.Answer(page, 1520, PromptAnswer::Dismissed, *m_counter);
    EXPECT_EQ(full.NextAtSec, 1520 + 900);

    EXPECT_EQ(WarnSchedule::SnoozeMinutes(warnConfig(WarnStyle::Toast, 5)), 5);
    GroupConfig shortRepeat = toast;
    shortRepeat.SetWarnRepeatMin(2);
    EXPECT_EQ(WarnSchedule::SnoozeMinutes(shortRepeat), 2);
}

TEST_F(ScheduleTest, WithRemindersOffAToastFiresOnceAndAPageUntilAnswered)
{
    GroupConfig toast = warnConfig(WarnStyle::Toast);
    toast.WarnRemindAgain = false;
    WarnSchedule once { .Key = QStringLiteral("w") };
    once.Aim(toast, 0, 1500);
    EXPECT_TRUE(once.TryFire(toast, 1500, 1500, *m_counter));
    EXPECT_FALSE(once.TryFire(toast, 9000, 1500, *m_counter));

    GroupConfig page = warnConfig(WarnStyle::FullScreen);
    page.WarnRemindAgain = false;
    WarnSchedule lane { .Key = QStringLiteral("w") };
    lane.Aim(page, 0, 1500);
    EXPECT_TRUE(lane.TryFire(page, 1500, 1500, *m_counter));
    lane.Answer(page, 1500, PromptAnswer::Snoozed, *m_counter);
    EXPECT_TRUE(lane.TryFire(page, 1800, 1500, *m_counter)); // a snooze does not deliver it
    lane.Answer(page, 1800, PromptAnswer::Dismissed, *m_counter);
    EXPECT_FALSE(lane.TryFire(page, 9000, 1500, *m_counter));
}

TEST_F(ScheduleTest, BlockAnswersAndRetries)
{
    GroupConfig c;
    c.RestrictEnabled = true;
    c.RestrictAfterMinutes = 30;
    c.RestrictSnooze = SnoozeConfig(true, 5, 1);
    struct Row {
        PromptAnswer answer;
        int returnsAfterSec;
        RestrictReason reason;
        bool putOff;
    };
    for (const Row& row : { Row { PromptAnswer::Dismissed, 15, RestrictReason::StillInUse, false },
             Row { PromptAnswer::Deferred, 300, RestrictReason::BypassOver, true },
             Row { PromptAnswer::Snoozed, 300, RestrictReason::AllowanceSpent, true } }) {
        SCOPED_TRACE(int(row.answer));
        RestrictSchedule s;
        s.Key = QStringLiteral("b");
        const QDateTime t0 = Now();
        EXPECT_FALSE(s.TryFire(c, 1799, t0));
        ASSERT_TRUE(s.TryFire(c, 1800, t0));
        EXPECT_FALSE(s.TryFire(c, 99999, t0)); // never again by use alone
        s.Answer(c, row.answer, *m_counter, t0);
        EXPECT_EQ(s.IsPutOff(), row.putOff);
        EXPECT_FALSE(s.TryFire(c, 1900, t0.addSecs(row.returnsAfterSec - 1)));
        EXPECT_TRUE(s.TryFire(c, 1900, t0.addSecs(row.returnsAfterSec)));
        EXPECT_EQ(s.Reason, row.reason);
    }
}

TEST_F(ScheduleTest, BlockDueAndPutOffLevels)
{
    GroupConfig c;
    c.RestrictEnabled = true;
    c.RestrictAfterMinutes = 30;
    RestrictSchedule s;
    EXPECT_EQ(s.DueAtSec(c, 100, Now()), 1800);
    s.RetryTime = Now().addMSecs(10'200); // due 10.2 s ahead
    EXPECT_EQ(s.DueAtSec(c, 100, Now()), 111);
    s.Answer(c, PromptAnswer::Deferred, *m_counter, Now());
    EXPECT_EQ(s.PutOffAtSec(100, Now().addSecs(60)), 40);
    EXPECT_EQ(s.PutOffAtSec(10, Now().addSecs(60)), 0);
    // A clock set back before the put-off: the retry counts as passed at once.
    EXPECT_TRUE(s.TryFire(c, 100, Now().addSecs(-3600)));
    s.Reset();
    EXPECT_EQ(s.DueAtSec(c, 100, Now()), 1800);
}

// A sample is stamped when its tick begins and judged later, so an answer given meanwhile can lie a
// little after the sample's time: that is no clock change, and a snooze must not end on it.
TEST_F(ScheduleTest, ASampleJudgedLateIsNoClockChangeButAClearStepBackIs)
{
    GroupConfig c;
    c.RestrictEnabled = true;
    c.RestrictSnooze = SnoozeConfig(true, 5, 1);
    struct Row {
        const char* what;
        qint64 sampleBeforeAnswerSec;
        bool due;
    };
    for (const Row& row : { Row { "a sample stamped a second before the snooze", 1, false },
             Row { "a sample a slack before", TimedHold::kLateSampleSlack.count(), false },
             Row { "the clock set back a little more", TimedHold::kLateSampleSlack.count() + 1, true },
             Row { "the clock set back an hour", 3600, true } }) {
        RestrictSchedule s;
        s.Key = QStringLiteral("b");
        ASSERT_TRUE(s.TryFire(c, 0, Now()));
        const QDateTime answeredAt = Now().addSecs(2);
        s.Answer(c, PromptAnswer::Snoozed, *m_counter, answeredAt);
        EXPECT_EQ(s.TryFire(c, 10, answeredAt.addSecs(-row.sampleBeforeAnswerSec)), row.due) << row.what;
    }
}

TEST(UpcomingMomentTest, EarliestOfTwoThresholds)
{
    const auto both = UpcomingMoment::Earliest(600, 1500, 1800, 0);
    ASSERT_TRUE(both);
    EXPECT_EQ(*both, (UpcomingMoment { UpcomingKind::Warning, 600, 1500, 1800 }));
    EXPECT_EQ(both->SecondsLeft(), 900);
    EXPECT_EQ(both->SecondsToThen(), 1200);
    EXPECT_EQ(both->ThenKind(), UpcomingKind::Block);
    EXPECT_EQ(UpcomingMoment::Earliest(600, 1800, 1800, 0), (UpcomingMoment { UpcomingKind::Block, 600, 1800, {} }));
    EXPECT_EQ(UpcomingMoment::Earliest(600, std::nullopt, 2000, 500),
        (UpcomingMoment { UpcomingKind::Block, 100, 1500, {} }));
    EXPECT_FALSE(UpcomingMoment::Earliest(600, 600, std::numeric_limits<int>::max(), 0));
}

TEST_F(ScheduleTest, QuietTimeHoldsFor120sAfterTheLastExcludedSample)
{
    QuietTime quiet(Db());
    const QDateTime t0 = Now();
    const auto sample = [&](int sec, const char* app, const char* title = "") {
        return ActivitySample { .At = t0.addSecs(sec),
            .Foreground = ForegroundInfo { .App = QString::fromLatin1(app), .Title = QString::fromLatin1(title) } };
    };
    EXPECT_FALSE(quiet.Holds(sample(0, "video.exe")));
    EXPECT_TRUE(quiet.Holds(sample(0, "Zoom.exe")));
    EXPECT_TRUE(quiet.Holds(sample(10, "video.exe")));
    EXPECT_TRUE(quiet.Holds(sample(120, "video.exe")));
    EXPECT_FALSE(quiet.Holds(sample(124, "video.exe")));
    EXPECT_TRUE(quiet.Holds(sample(-5, "video.exe"))); // earlier than the last excluded sample

    Db().SetSetting(SettingKeys::Exclusions,
        QStringLiteral("{\"items\":[{\"matchType\":\"TitleContains\",\"pattern\":\"standup\"}]}"));
    quiet.Reload();
    EXPECT_FALSE(quiet.Holds(sample(400, "Zoom.exe")));
    EXPECT_TRUE(quiet.Holds(sample(500, "any.exe", "Daily Standup")));
    Db().SetSetting(SettingKeys::Exclusions, QStringLiteral("{\"items\":[]}"));
    quiet.Reload();
    EXPECT_TRUE(quiet.Holds(sample(600, "any.exe", "Daily Standup"))); // the last one still holds
    EXPECT_FALSE(quiet.Holds(sample(640, "any.exe", "Daily Standup")));
}

// Every caller asks about the same window in turn, so the answer for it is kept: until the title
// changes, and until the list is reloaded.
TEST_F(ScheduleTest, QuietTimeAsksAfreshWhenTheTitleOrTheListChanges)
{
    QuietTime quiet(Db());
    const QDateTime t0 = Now();
    const auto sample = [&](int sec, const char* title) {
        return ActivitySample { .At = t0.addSecs(sec),
            .Foreground = ForegroundInfo { .App = QStringLiteral("notes.exe"), .Title = QString::fromLatin1(title) } };
    };
    EXPECT_FALSE(quiet.Holds(sample(0, "Daily standup")));
    Db().SetSetting(SettingKeys::Exclusions,
        QStringLiteral("{\"items\":[{\"matchType\":\"TitleContains\",\"pattern\":\"standup\"}]}"));
    EXPECT_FALSE(quiet.Holds(sample(4, "Daily standup"))) << "the list takes effect when reloaded";
    quiet.Reload();
    EXPECT_TRUE(quiet.Holds(sample(8, "Daily standup"))) << "the same window, asked again after the reload";
    EXPECT_TRUE(quiet.Holds(sample(12, "Daily standup")));

    Db().SetSetting(SettingKeys::Exclusions,
        QStringLiteral("{\"items\":[{\"matchType\":\"TitleContains\",\"pattern\":\"retro\"}]}"));
    quiet.Reload();
    EXPECT_FALSE(quiet.Holds(sample(200, "Daily standup")));
    EXPECT_TRUE(quiet.Holds(sample(204, "Sprint retro"))) << "a new title of the same app is asked about";
    EXPECT_TRUE(quiet.Holds(sample(300, "Daily standup"))) << "within 120 s of the excluded title";
    EXPECT_FALSE(quiet.Holds(sample(400, "Daily standup")));
}

TEST(ExclusionMatchTest, ContainsIgnoresCaseButItemsCompareOrdinally)
{
    const ExclusionList list;
    const ExcludedItem first = list.Items.front();
    EXPECT_TRUE(ExclusionMatch::Contains(list, MatchType::Website, first.Pattern.toUpper()));
    EXPECT_FALSE(ExclusionMatch::Contains(list, MatchType::AppExact, first.Pattern));
    EXPECT_NE(first, (ExcludedItem { MatchType::Website, first.Pattern.toUpper() }));
    EXPECT_TRUE(ExclusionMatch::Matches(list, QStringLiteral("slack.exe"), QString()));
}

TEST(BlockScreenImagesTest, EffectiveFolderOnlyForAUserFolder)
{
    BlockScreenConfig c;
    c.ImageFolder = QStringLiteral("/pics");
    EXPECT_FALSE(BlockScreenImages::EffectiveImageFolder(c));
    c.UseBuiltInImages = false;
    EXPECT_EQ(BlockScreenImages::EffectiveImageFolder(c), QStringLiteral("/pics"));
    c.ImageFolder.clear();
    EXPECT_FALSE(BlockScreenImages::EffectiveImageFolder(c));
}

} // namespace
} // namespace qv::testing
