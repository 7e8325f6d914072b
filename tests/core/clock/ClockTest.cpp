#include "common/ManualClock.h"
#include "common/SystemClock.h"
#include "common/TimeProviderExtensions.h"
#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

TEST(TimeProviderExtensions, TodayFollowsTheClocksOwnZone)
{
    // 2024-06-10 02:30 UTC: 04:30 in Berlin (still the 9th's usage day), 12:30 at Lord Howe (the
    // 10th), 22:30 of the 9th in New York (the 9th).
    ManualClock clock(utc(2024, 6, 10, 2, 30), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(TimeProviderExtensions::Today(clock), QDate(2024, 6, 9));
    clock.setZone(QTimeZone("Australia/Lord_Howe"));
    EXPECT_EQ(TimeProviderExtensions::Today(clock), QDate(2024, 6, 10));
    clock.setZone(QTimeZone("America/New_York"));
    EXPECT_EQ(TimeProviderExtensions::Today(clock), QDate(2024, 6, 9));
}

TEST(TimeProviderExtensions, TodayRollsAtFiveAsTheClockMoves)
{
    ManualClock clock(utc(2024, 6, 10, 2, 59, 59), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(TimeProviderExtensions::Today(clock), QDate(2024, 6, 9));
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(TimeProviderExtensions::Today(clock), QDate(2024, 6, 10));
    EXPECT_EQ(TimeProviderExtensions::LocalDay(clock, utc(2024, 6, 10, 2, 59, 59)), QDate(2024, 6, 9));
}

TEST(TimeProviderExtensions, MissingClockIsAnArgumentErrorNamingTime)
{
    const IClock* missing = nullptr;
    try {
        TimeProviderExtensions::Today(missing);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("time"), std::string::npos) << e.what();
    }
    EXPECT_THROW(TimeProviderExtensions::LocalDay(missing, utc(2024, 1, 1, 0, 0)), std::invalid_argument);
}

TEST(ManualClock, KeepsInstantsInUtcAndMovesBothWays)
{
    ManualClock clock(utc(2024, 1, 1, 12, 0).toOffsetFromUtc(3600), QTimeZone("UTC"));
    EXPECT_EQ(clock.GetUtcNow().timeSpec(), Qt::UTC);
    EXPECT_EQ(clock.GetUtcNow(), utc(2024, 1, 1, 12, 0));
    clock.advance(std::chrono::minutes(90));
    EXPECT_EQ(clock.GetUtcNow(), utc(2024, 1, 1, 13, 30));
    clock.advance(-std::chrono::hours(2));
    EXPECT_EQ(clock.GetUtcNow(), utc(2024, 1, 1, 11, 30));
    clock.setUtcNow(utc(2030, 5, 5, 5, 5));
    EXPECT_EQ(clock.GetUtcNow(), utc(2030, 5, 5, 5, 5));
}

TEST(SystemClock, AnswersUtcNowAndTheMachinesZone)
{
    const IClock& clock = SystemClock::Instance();
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime now = clock.GetUtcNow();
    const QDateTime after = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone::systemTimeZone());
}

// The machine's zone is kept between calls and read again when the TZ variable changes or a minute
// has passed (a change of the machine's own zone setting).
TEST(SystemClock, KeepsTheZoneUntilTheZoneVariableChangesOrAMinutePasses)
{
    const QByteArray savedTz = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");

    auto now = std::chrono::steady_clock::time_point {} + std::chrono::hours(1);
    QTimeZone machineZone("Europe/Berlin");
    int reads = 0;
    const SystemClock clock([&] { return now; },
        [&] {
            ++reads;
            return machineZone;
        });

    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(reads, 1);

    // The variable changes: read again at once.
    machineZone = QTimeZone("America/New_York");
    qputenv("TZ", "America/New_York");
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone("America/New_York"));
    EXPECT_EQ(reads, 2);

    // The machine's zone changes without the variable: kept for a minute after the last read, then read.
    machineZone = QTimeZone("Australia/Lord_Howe");
    now += SystemClock::ZoneRecheck - std::chrono::seconds(1);
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone("America/New_York"));
    now += std::chrono::seconds(1);
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone("Australia/Lord_Howe"));
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone("Australia/Lord_Howe"));
    EXPECT_EQ(reads, 3);

    if (hadTz) {
        qputenv("TZ", savedTz);
    } else {
        qunsetenv("TZ");
    }
}

} // namespace
} // namespace qv
