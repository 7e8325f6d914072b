#include "reporting/DayWindow.h"

#include "core/history/HistoryFixture.h"
#include "reporting/TodayEvents.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qv::testing {
namespace {

ManualClock ClockAt(std::int64_t unixSeconds, const QTimeZone& zone = Berlin())
{
    return ManualClock(QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()), zone);
}

TEST(DayWindowTest, RunsFromFiveToFiveAcrossClockChanges)
{
    struct Case {
        const char* name;
        QDate day;
        QTimeZone zone;
        std::int64_t hours2; // window length in half hours
    };
    const Case cases[] = {
        { "PlainDay", QDate(2024, 6, 12), Berlin(), 48 },
        { "NightClocksGoForward", QDate(2024, 3, 30), Berlin(), 46 },
        { "DayAfterForward", QDate(2024, 3, 31), Berlin(), 48 },
        { "NightClocksGoBack", QDate(2024, 10, 26), Berlin(), 50 },
        { "NewYorkForward", QDate(2024, 3, 9), QTimeZone("America/New_York"), 46 },
        { "LordHoweHalfHourBack", QDate(2024, 4, 6), QTimeZone("Australia/Lord_Howe"), 49 },
    };
    for (const Case& c : cases) {
        const ManualClock clock = ClockAt(LocalTs(c.day, QTime(9, 0), c.zone), c.zone);
        const DayWindow window = DayWindow::For(c.day, clock);
        EXPECT_EQ(window.Day, c.day) << c.name;
        EXPECT_EQ(window.StartTs, LocalTs(c.day, QTime(5, 0), c.zone)) << c.name;
        EXPECT_EQ(window.EndTs, LocalTs(c.day.addDays(1), QTime(5, 0), c.zone)) << c.name;
        EXPECT_EQ(window.EndTs - window.StartTs, c.hours2 * 1800) << c.name;
        EXPECT_EQ(window.NowTs, LocalTs(c.day, QTime(9, 0), c.zone)) << c.name;
        EXPECT_EQ(window.Zone, c.zone) << c.name;
    }
}

TEST(DayWindowTest, NowIsRoundedDownToWholeSeconds)
{
    ManualClock clock(QDateTime::fromMSecsSinceEpoch(1'718'186'400'999, QTimeZone::utc()), Berlin());
    EXPECT_EQ(DayWindow::For(QDate(2024, 6, 12), clock).NowTs, 1'718'186'400);
    clock.setUtcNow(QDateTime::fromMSecsSinceEpoch(-1'500, QTimeZone::utc()));
    EXPECT_EQ(DayWindow::For(QDate(1970, 1, 1), clock).NowTs, -2) << "down, not towards zero";
}

TEST(DayWindowTest, MissingClockIsNamed)
{
    try {
        DayWindow::For(QDate(2024, 6, 12), static_cast<const IClock*>(nullptr));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "missing argument: time");
    }
}

TEST(DayWindowTest, AtPlacesClockTimesOnTheUsageDayAndClamps)
{
    struct Case {
        const char* name;
        QDate day;
        QTimeZone zone;
        QTime clockTime;
        std::int64_t expected;
    };
    const QTimeZone apia("Pacific/Apia"); // skipped 30 December 2011 entirely
    const std::int64_t apiaSkippedDay = LocalTs(QDate(2011, 12, 31), QTime(5, 0), apia);
    const Case cases[] = {
        { "DayStart", QDate(2024, 6, 12), Berlin(), QTime(5, 0), LocalTs(QDate(2024, 6, 12), QTime(5, 0)) },
        { "Afternoon", QDate(2024, 6, 12), Berlin(), QTime(17, 30), LocalTs(QDate(2024, 6, 12), QTime(17, 30)) },
        { "AfterMidnightIsNextDate", QDate(2024, 6, 12), Berlin(), QTime(2, 0),
            LocalTs(QDate(2024, 6, 13), QTime(2, 0)) },
        { "LastSecond", QDate(2024, 6, 12), Berlin(), QTime(4, 59, 59), LocalTs(QDate(2024, 6, 13), QTime(5, 0)) - 1 },
        { "SkippedHourTakesOffsetBefore", QDate(2024, 3, 30), Berlin(), QTime(2, 30),
            LocalTs(QDate(2024, 3, 31), QTime(3, 30)) },
        { "RepeatedHourIsStandardTime", QDate(2024, 10, 26), Berlin(), QTime(2, 30),
            QDateTime(QDate(2024, 10, 27), QTime(1, 30), QTimeZone::utc()).toSecsSinceEpoch() },
        { "SkippedDayClampsToEnd", QDate(2011, 12, 30), apia, QTime(12, 0), apiaSkippedDay },
        { "SkippedDayClampsToStart", QDate(2011, 12, 30), apia, QTime(4, 0), apiaSkippedDay },
    };
    for (const Case& c : cases) {
        const DayWindow window = DayWindow::For(c.day, ClockAt(0, c.zone));
        EXPECT_EQ(window.At(c.clockTime), c.expected) << c.name;
        EXPECT_GE(window.At(c.clockTime), window.StartTs) << c.name;
        EXPECT_LE(window.At(c.clockTime), window.EndTs) << c.name;
    }
}

TEST(DayWindowTest, PrintsAsARecord)
{
    const DayWindow window = DayWindow::For(QDate(2024, 6, 12), ClockAt(LocalTs(QDate(2024, 6, 12), QTime(12, 0))));
    EXPECT_EQ(window.toString(),
        QStringLiteral("DayWindow { Day = 06/12/2024, StartTs = 1718161200, EndTs = 1718247600, NowTs = 1718186400, "
                       "Zone = Europe/Berlin }"));
}

TEST(TodayEventsTest, RunOnCarriesTheGrowingStretchAtMostThirtySeconds)
{
    const std::int64_t stored = LocalTs(QDate(2024, 6, 12), QTime(10, 0)); // the growing stretch's stored end
    const std::vector<ActivityEvent> events { Ev(stored - 1200, 300, "a.exe", "", ActivityState::Active, 4),
        Ev(stored - 600, 600, "b.exe", "", ActivityState::Active, 7) };
    struct Case {
        const char* name;
        std::int64_t growingId;
        std::int64_t now;
        int expectedDuration;
    };
    const Case cases[] = {
        { "NowSoonAfter", 7, stored + 20, 620 },
        { "CappedAtThirty", 7, stored + 300, 630 },
        { "ExactlyThirty", 7, stored + 30, 630 },
        { "NowBeforeStoredEnd", 7, stored - 60, 600 },
        { "NowAtStoredEnd", 7, stored, 600 },
        { "GrowingNotInList", 9, stored + 20, 600 },
    };
    for (const Case& c : cases) {
        const std::vector<ActivityEvent> copy = events;
        const std::vector<ActivityEvent> result = TodayEvents::RunOn(copy, c.growingId, c.now);
        EXPECT_EQ(copy, events) << c.name << ": the given list is left alone";
        ASSERT_EQ(result.size(), 2U) << c.name;
        EXPECT_EQ(result[0], events[0]) << c.name;
        EXPECT_EQ(result[1].DurationSec, c.expectedDuration) << c.name;
        EXPECT_EQ(result[1].WithDuration(600), events[1]) << c.name << ": only the duration changes";
    }
}

class TodayEventsStoreTest : public HistoryFixture { };

TEST_F(TodayEventsStoreTest, ReadsTheWindowAndCarriesTheGrowingStretchToNow)
{
    const QDate day(2024, 6, 12);
    Store({ Ev(LocalTs(day, QTime(4, 0)), 600, "yesterday.exe"), Ev(LocalTs(day, QTime(4, 55)), 600, "across.exe"),
        Ev(LocalTs(day, QTime(9, 0)), 120, "done.exe") });
    ActivityEvent growing = Ev(LocalTs(day, QTime(11, 0)), 100, "growing.exe");
    Events().Open(growing);
    SetNow(day, QTime(11, 2)); // 20 s after the stored end

    const DayWindow window = DayWindow::For(day, Clock());
    const std::vector<ActivityEvent> read = TodayEvents(Events()).Read(window);
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(read[0].App, QStringLiteral("across.exe"));
    EXPECT_EQ(read[1].App, QStringLiteral("done.exe"));
    EXPECT_EQ(read[1].DurationSec, 120);
    EXPECT_EQ(read[2].App, QStringLiteral("growing.exe"));
    EXPECT_EQ(read[2].DurationSec, 120);

    Events().Close(growing.Id, 100);
    EXPECT_EQ(TodayEvents(Events()).Read(window)[2].DurationSec, 100) << "a closed stretch is left as stored";
}

} // namespace
} // namespace qv::testing
