#include "core/tracking/TrackerFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

using testing::Desktop;
using testing::Locked;
using testing::Reading;
using testing::Window;

struct Sample {
    std::int64_t at; // seconds after the test's start
    Reading reading;
};

// The samples from `from` to `to` (both included) every `step` seconds, all with one reading.
std::vector<Sample> Every(std::int64_t from, std::int64_t to, std::int64_t step, const Reading& reading)
{
    std::vector<Sample> samples;
    for (std::int64_t at = from; at <= to; at += step) {
        samples.push_back({ at, reading });
    }
    return samples;
}

std::vector<Sample> Then(std::vector<Sample> samples, std::initializer_list<Sample> more)
{
    samples.insert(samples.end(), more);
    return samples;
}

struct Stretch {
    const char* app;
    const char* title;
    ActivityState state;
    std::int64_t start; // seconds after the test's start
    std::int32_t duration;
};

struct TimelineCase {
    const char* name;
    QList<GuardMember> rule; // saved as one rule group before the first sample when not empty
    std::vector<Sample> samples;
    std::vector<Stretch> expected;
};

const char* const kCats = "Cute cats - YouTube - Google Chrome";
const char* const kDogs = "Funny dogs - YouTube - Google Chrome";
const char* const kMail = "Inbox - Gmail - Google Chrome";
constexpr auto A = ActivityState::Active;
constexpr auto I = ActivityState::Idle;

GuardMember Member(MatchType type, const char* pattern)
{
    return GuardMember { .MatchType = type, .Pattern = QString::fromUtf8(pattern) };
}

const TimelineCase kTimelineCases[] = {
    { "SameWindowExtendsOneStretch", {}, Every(0, 20, 4, Window("notepad.exe", "a.txt")),
        { { "notepad.exe", "a.txt", A, 0, 20 } } },
    { "ThirtySecondsApartIsNoGap", {},
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("notepad.exe", "a.txt") },
            { 34, Window("notepad.exe", "a.txt") } },
        { { "notepad.exe", "a.txt", A, 0, 34 } } },
    { "GapOverThirtySecondsEndsAtThePreviousSample", {},
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("notepad.exe", "a.txt") },
            { 35, Window("notepad.exe", "a.txt") } },
        { { "notepad.exe", "a.txt", A, 0, 4 }, { "notepad.exe", "a.txt", A, 35, 0 } } },
    { "ClockRunBackEndsAtThePreviousSample", {},
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("notepad.exe", "a.txt") },
            { 4 - 3600, Window("notepad.exe", "a.txt") }, { 8 - 3600, Window("notepad.exe", "a.txt") } },
        { { "notepad.exe", "a.txt", A, 4 - 3600, 4 }, { "notepad.exe", "a.txt", A, 0, 4 } } },
    { "AppChange", {}, { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("Code.exe", "a.txt") } },
        { { "notepad.exe", "a.txt", A, 0, 4 }, { "Code.exe", "a.txt", A, 4, 0 } } },
    { "AppLetterCaseChange", {}, { { 0, Window("chrome.exe", kCats) }, { 4, Window("Chrome.exe", kCats) } },
        { { "chrome.exe", kCats, A, 0, 4 }, { "Chrome.exe", kCats, A, 4, 0 } } },
    { "NewFileNameKeepsTheStretchAndItsFirstTitle", {},
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("notepad.exe", "b.txt") },
            { 8, Window("notepad.exe", "c.txt") } },
        { { "notepad.exe", "a.txt", A, 0, 8 } } },
    { "ShellTitleChangesMeaning", {},
        { { 0, Window("explorer.exe", "Documents") }, { 4, Window("explorer.exe", "Program Manager") } },
        { { "explorer.exe", "Documents", A, 0, 4 }, { "explorer.exe", "Program Manager", A, 4, 0 } } },
    { "TitleMatchingAnotherRuleMember", { Member(MatchType::TitleContains, "secret") },
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("notepad.exe", "secret.txt") },
            { 8, Window("notepad.exe", "secret plans.txt") } },
        { { "notepad.exe", "a.txt", A, 0, 4 }, { "notepad.exe", "secret.txt", A, 4, 4 } } },
    { "BrowserPagesOfOneSiteStayOneStretch", {},
        { { 0, Window("chrome.exe", kCats) }, { 4, Window("chrome.exe", kDogs) } },
        { { "chrome.exe", kCats, A, 0, 4 } } },
    { "BrowserSiteChange", {}, { { 0, Window("chrome.exe", kCats) }, { 4, Window("chrome.exe", kMail) } },
        { { "chrome.exe", kCats, A, 0, 4 }, { "chrome.exe", kMail, A, 4, 0 } } },
    { "SameSiteButAnotherRuleMember", { Member(MatchType::TitleContains, "dogs") },
        { { 0, Window("chrome.exe", kCats) }, { 4, Window("chrome.exe", kDogs) } },
        { { "chrome.exe", kCats, A, 0, 4 }, { "chrome.exe", kDogs, A, 4, 0 } } },
    { "IdleKeepsTheFirstAppAndTitle", {},
        { { 0, Window("notepad.exe", "a.txt", 200) }, { 4, Window("Code.exe", "b.cpp", 204) }, { 8, Desktop(208) } },
        { { "notepad.exe", "a.txt", I, 0, 8 } } },
    { "TurningIdleIsBackDatedToTheLastInput", {},
        Then(Every(0, 296, 4, Window("notepad.exe", "a.txt")), { { 300, Window("notepad.exe", "a.txt", 130) } }),
        { { "notepad.exe", "a.txt", A, 0, 170 }, { "notepad.exe", "a.txt", I, 170, 130 } } },
    { "InputStoppedBeforeTheStretchIsNotBackDated", {},
        Then(Every(0, 296, 4, Window("notepad.exe", "a.txt")), { { 300, Window("notepad.exe", "a.txt", 400) } }),
        { { "notepad.exe", "a.txt", A, 0, 300 }, { "notepad.exe", "a.txt", I, 300, 0 } } },
    { "IdleAfterAGapIsNotBackDated", {},
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Window("notepad.exe", "a.txt") },
            { 64, Window("notepad.exe", "a.txt", 130) } },
        { { "notepad.exe", "a.txt", A, 0, 4 }, { "notepad.exe", "a.txt", I, 64, 0 } } },
    { "ComingBackIsNeverBackDated", {},
        { { 0, Window("notepad.exe", "a.txt", 200) }, { 4, Window("notepad.exe", "a.txt", 0) } },
        { { "notepad.exe", "a.txt", I, 0, 4 }, { "notepad.exe", "a.txt", A, 4, 0 } } },
    { "LockScreenAndDesktop", {},
        { { 0, Window("notepad.exe", "a.txt") }, { 4, Locked(0) }, { 8, Locked(0) }, { 12, Desktop(0) } },
        { { "notepad.exe", "a.txt", A, 0, 4 }, { "LockApp.exe", "", I, 4, 8 }, { "desktop", "", A, 12, 0 } } },
};

void PrintTo(const TimelineCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimelineTest : public testing::TrackerFixture, public ::testing::WithParamInterface<TimelineCase> { };

TEST_P(TimelineTest, SamplesBecomeTheseStretches)
{
    const TimelineCase& c = GetParam();
    if (!c.rule.isEmpty()) {
        SaveRule(c.rule);
    }
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    for (const Sample& sample : c.samples) {
        SampleAt(t0 + sample.at, sample.reading);
    }

    std::vector<ActivityEvent> expected;
    for (const Stretch& s : c.expected) {
        expected.push_back(ActivityEvent { .StartTs = t0 + s.start,
            .DurationSec = s.duration,
            .App = QString::fromUtf8(s.app),
            .Title = QString::fromUtf8(s.title),
            .State = s.state });
    }
    std::vector<ActivityEvent> timeline = Timeline();
    for (ActivityEvent& event : timeline) {
        event.Id = 0; // compared without the store's ids
    }
    EXPECT_EQ(timeline, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TimelineTest, ::testing::ValuesIn(kTimelineCases),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

class ActivityTrackerTest : public testing::TrackerFixture { };

TEST_F(ActivityTrackerTest, TheGrowingDurationReachesTheDatabaseAtMostOnceAMinute)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    SampleAt(t0, Window("notepad.exe", "a.txt"));
    const std::int64_t id = Tracker().OpenStretch()->Id;
    EXPECT_EQ(StoredDuration(id), 0);

    for (std::int64_t at = 4; at <= 56; at += 4) {
        SampleAt(t0 + at, Window("notepad.exe", "a.txt"));
        EXPECT_EQ(Tracker().OpenStretch()->DurationSec, at);
        EXPECT_EQ(StoredDuration(id), 0) << "at " << at << " s only memory holds the duration";
    }
    EXPECT_EQ(Timeline().front().DurationSec, 56) << "readers see the length in memory";
    SampleAt(t0 + 60, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(StoredDuration(id), 60);
    SampleAt(t0 + 64, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(StoredDuration(id), 60);
    SampleAt(t0 + 68, Window("Code.exe", "a.cpp"));
    EXPECT_EQ(StoredDuration(id), 68) << "closing writes at once";
}

TEST_F(ActivityTrackerTest, TheSampleKeepsNoForegroundForALockedSessionOrAnEmptyDesktop)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();

    const ActivitySample locked = SampleAt(t0, Locked(3));
    EXPECT_EQ(m_probe.ForegroundCalls.load(), 0) << "a locked session never asks for the window";
    EXPECT_EQ(locked.State, ActivityState::Idle);
    EXPECT_EQ(locked.Foreground, std::nullopt);
    EXPECT_EQ(locked.InputIdle, TimeSpan(std::chrono::seconds(3)));
    EXPECT_EQ(locked.At, m_clock->GetUtcNow());
    EXPECT_EQ(Tracker().OpenStretch()->App, QStringLiteral("LockApp.exe"));

    const ActivitySample desktop = SampleAt(t0 + 4, Desktop(119));
    EXPECT_EQ(m_probe.ForegroundCalls.load(), 1);
    EXPECT_EQ(desktop.State, ActivityState::Active);
    EXPECT_EQ(desktop.Foreground, std::nullopt);
    EXPECT_EQ(Tracker().OpenStretch()->App, QStringLiteral("desktop"));

    // A window whose process could not be named is recorded as the desktop, but kept in the sample.
    const ActivitySample nameless = SampleAt(t0 + 8, Window("", "Untitled", 0));
    ASSERT_TRUE(nameless.Foreground);
    EXPECT_EQ(Tracker().OpenStretch()->App, QStringLiteral("desktop"));
    EXPECT_EQ(Tracker().OpenStretch()->StartTs, t0 + 4) << "the same desktop stretch continues";
}

TEST_F(ActivityTrackerTest, TheProgramsOwnWindowIsRecordedAndHandedOnWithItsProcess)
{
    std::vector<ActivitySample> seen;
    Tracker().Sampled.subscribe([&](const ActivitySample& sample) { seen.push_back(sample); });
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    SampleAt(t0, Window("Quintavel.exe", "Quintavel", 0, 4242));

    ASSERT_EQ(seen.size(), 1U);
    ASSERT_TRUE(seen[0].Foreground);
    EXPECT_EQ(seen[0].Foreground->ProcessId, 4242) << "the rule engine tells the program's own window by it";
    EXPECT_EQ(Tracker().OpenStretch()->App, QStringLiteral("Quintavel.exe"));
}

TEST_F(ActivityTrackerTest, TheIdleThresholdComesFromTheSettingsAndChangesAtTheNextTick)
{
    m_database->SetSetting(QStringLiteral("idle_threshold_sec"), QStringLiteral("300"));
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    EXPECT_EQ(Tracker().IdleThresholdSec(), 300);
    EXPECT_EQ(SampleAt(t0, Window("notepad.exe", "a.txt", 200)).State, ActivityState::Active);
    Tracker().SetIdleThresholdSec(120);
    EXPECT_EQ(SampleAt(t0 + 4, Window("notepad.exe", "a.txt", 204)).State, ActivityState::Idle);
}

TEST_F(ActivityTrackerTest, ARuleAddedWhileAStretchIsOpenSplitsItAtTheNextSample)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    SampleAt(t0, Window("notepad.exe", "a.txt"));
    SampleAt(t0 + 4, Window("notepad.exe", "plan.txt"));
    ASSERT_EQ(Timeline().size(), 1U);

    SaveRule({ Member(MatchType::TitleContains, "plan") });
    SampleAt(t0 + 8, Window("notepad.exe", "plan.txt"));
    const std::vector<ActivityEvent> timeline = Timeline();
    ASSERT_EQ(timeline.size(), 2U);
    EXPECT_EQ(timeline[0].DurationSec, 8);
    EXPECT_EQ(timeline[1].Title, QStringLiteral("plan.txt"));
    EXPECT_EQ(timeline[1].StartTs, t0 + 8);
}

// A title that stays in front keeps its meaning (worked out once), until the title itself changes or
// the rules change.
TEST_F(ActivityTrackerTest, ATitleKeepsItsMeaningUntilItOrTheRulesChange)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    SaveRule({ Member(MatchType::TitleContains, "plan") });
    SampleAt(t0, Window("notepad.exe", "a.txt"));
    SampleAt(t0 + 4, Window("notepad.exe", "b.txt"));
    SampleAt(t0 + 8, Window("notepad.exe", "b.txt"));
    SampleAt(t0 + 12, Window("notepad.exe", "plan.txt"));
    SampleAt(t0 + 16, Window("notepad.exe", "plan b.txt"));
    SampleAt(t0 + 20, Window("notepad.exe", "plan b.txt"));
    SaveRule({ Member(MatchType::TitleContains, "plan b") });
    SampleAt(t0 + 24, Window("notepad.exe", "plan b.txt"));
    const std::vector<ActivityEvent> timeline = Timeline();
    ASSERT_EQ(timeline.size(), 3U);
    EXPECT_EQ(timeline[0].Title, QStringLiteral("a.txt"));
    EXPECT_EQ(timeline[0].DurationSec, 12);
    EXPECT_EQ(timeline[1].Title, QStringLiteral("plan.txt"));
    EXPECT_EQ(timeline[1].DurationSec, 12);
    EXPECT_EQ(timeline[2].Title, QStringLiteral("plan b.txt"));
    EXPECT_EQ(timeline[2].StartTs, t0 + 24);
}

TEST_F(ActivityTrackerTest, AFailingTickLeavesTheStretchOpenAndTheLocksFree)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    SampleAt(t0, Window("notepad.exe", "a.txt"));

    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(t0 + 4, Qt::UTC));
    EXPECT_THROW(Tracker().Tick(), std::runtime_error) << "the probe's script has run out";
    EXPECT_EQ(Tracker().OpenStretch()->DurationSec, 0);

    const auto id = Tracker().Sampled.subscribe([](const ActivitySample&) { throw std::logic_error("handler"); });
    EXPECT_THROW(SampleAt(t0 + 8, Window("notepad.exe", "a.txt")), AggregateError);
    Tracker().Sampled.unsubscribe(id);

    SampleAt(t0 + 12, Window("notepad.exe", "a.txt"));
    ASSERT_EQ(Timeline().size(), 1U);
    EXPECT_EQ(Timeline().front().DurationSec, 12) << "the failed sample is no gap";
}

TEST_F(ActivityTrackerTest, AnUnreadableRowInTodaysTimelineIsLeftOutAndTrackingGoesOn)
{
    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    m_database->Execute(QStringLiteral("INSERT INTO activity_event(id, start_ts, duration_sec, app, activity_state) "
                                       "VALUES (1, $s, 60, 'a.exe', 'Active'), (2, $s + 60, 60, 'b.exe', 'Sleeping');"),
        SqliteParams().Add("$s", t0 - 3600));
    int sampled = 0;
    Tracker().Sampled.subscribe([&](const ActivitySample&) { ++sampled; });
    SampleAt(t0, Window("notepad.exe", "a.txt"));
    SampleAt(t0 + 4, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(sampled, 2);
    const std::vector<ActivityEvent> timeline = Timeline();
    ASSERT_EQ(timeline.size(), 2U);
    EXPECT_EQ(timeline[0].App, QStringLiteral("a.exe"));
    EXPECT_EQ(timeline[1].App, QStringLiteral("notepad.exe"));
    EXPECT_EQ(timeline[1].Id, 3) << "ids continue after the unreadable row";
}

TEST_F(ActivityTrackerTest, FlushClosesWithTheLastComputedDurationAndSummarisesToday)
{
    Tracker().Flush();
    EXPECT_EQ(SummaryRows(), 0) << "nothing open: nothing recomputed";

    const std::int64_t t0 = m_clock->GetUtcNow().toSecsSinceEpoch();
    SampleAt(t0, Window("notepad.exe", "a.txt"));
    SampleAt(t0 + 4, Window("notepad.exe", "a.txt"));
    const std::int64_t id = Tracker().OpenStretch()->Id;
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(t0 + 20, Qt::UTC));
    Tracker().Flush();

    EXPECT_EQ(Tracker().OpenStretch(), std::nullopt);
    EXPECT_EQ(StoredDuration(id), 4) << "not extended to the shutdown moment";
    EXPECT_EQ(m_events->GrowingId(), std::nullopt);
    EXPECT_EQ(StoredSummary(QDate(2024, 3, 12)), (SummaryStore::DayTotals { .Active = 4 }));

    SampleAt(t0 + 24, Window("notepad.exe", "a.txt"));
    EXPECT_NE(Tracker().OpenStretch()->Id, id) << "after a flush the next sample opens a new stretch";
}

} // namespace
} // namespace qv
