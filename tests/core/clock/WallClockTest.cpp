#include "common/WallClock.h"

#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qv {
namespace {

QTimeZone zone(const char* id)
{
    const QTimeZone tz { QByteArray(id) };
    EXPECT_TRUE(tz.isValid()) << id;
    return tz;
}

QDateTime local(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

std::int64_t utcSeconds(const char* iso)
{
    const QDateTime moment = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    EXPECT_TRUE(moment.isValid()) << iso;
    return moment.toSecsSinceEpoch();
}

QString utcText(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

struct ToUtcCase {
    const char* zone;
    const char* local; // wall-clock time in the zone
    const char* utc; // expected instant
    const char* note;
};

TEST(WallClock, ToUtcSecondsResolvesGapsAndRepeatsPerZone)
{
    const ToUtcCase cases[] = {
        // Europe/Berlin: 02:00 -> 03:00 on 2024-03-31, 03:00 -> 02:00 on 2024-10-27.
        { "Europe/Berlin", "2024-01-15T12:00:00", "2024-01-15T11:00:00Z", "winter" },
        { "Europe/Berlin", "2024-07-01T12:00:00", "2024-07-01T10:00:00Z", "summer" },
        { "Europe/Berlin", "2024-03-31T01:59:00", "2024-03-31T00:59:00Z", "before the gap" },
        { "Europe/Berlin", "2024-03-31T02:00:00", "2024-03-31T01:00:00Z", "start of the gap" },
        { "Europe/Berlin", "2024-03-31T02:30:00", "2024-03-31T01:30:00Z", "in the gap: as 03:30" },
        { "Europe/Berlin", "2024-03-31T03:00:00", "2024-03-31T01:00:00Z", "after the gap" },
        { "Europe/Berlin", "2024-03-31T03:30:00", "2024-03-31T01:30:00Z", "after the gap" },
        { "Europe/Berlin", "2024-10-27T01:59:00", "2024-10-26T23:59:00Z", "before the repeat" },
        { "Europe/Berlin", "2024-10-27T02:00:00", "2024-10-27T01:00:00Z", "repeated: standard time" },
        { "Europe/Berlin", "2024-10-27T02:30:00", "2024-10-27T01:30:00Z", "repeated: standard time" },
        { "Europe/Berlin", "2024-10-27T02:59:59", "2024-10-27T01:59:59Z", "repeated: standard time" },
        { "Europe/Berlin", "2024-10-27T03:00:00", "2024-10-27T02:00:00Z", "after the repeat" },
        // America/New_York: 02:00 -> 03:00 on 2024-03-10, 02:00 -> 01:00 on 2024-11-03.
        { "America/New_York", "2024-03-10T01:59:00", "2024-03-10T06:59:00Z", "before the gap" },
        { "America/New_York", "2024-03-10T02:30:00", "2024-03-10T07:30:00Z", "in the gap: as 03:30" },
        { "America/New_York", "2024-03-10T03:00:00", "2024-03-10T07:00:00Z", "after the gap" },
        { "America/New_York", "2024-03-10T03:30:00", "2024-03-10T07:30:00Z", "after the gap" },
        { "America/New_York", "2024-11-03T00:59:00", "2024-11-03T04:59:00Z", "before the repeat" },
        { "America/New_York", "2024-11-03T01:30:00", "2024-11-03T06:30:00Z", "repeated: standard time" },
        { "America/New_York", "2024-11-03T02:00:00", "2024-11-03T07:00:00Z", "after the repeat" },
        // Australia/Lord_Howe shifts by 30 minutes: 02:00 -> 02:30 on 2024-10-06 (+10:30 -> +11:00),
        // 02:00 -> 01:30 on 2024-04-07.
        { "Australia/Lord_Howe", "2024-10-06T01:59:00", "2024-10-05T15:29:00Z", "before the gap" },
        { "Australia/Lord_Howe", "2024-10-06T02:00:00", "2024-10-05T15:30:00Z", "in the gap: as 02:30" },
        { "Australia/Lord_Howe", "2024-10-06T02:15:00", "2024-10-05T15:45:00Z", "in the gap: as 02:45" },
        { "Australia/Lord_Howe", "2024-10-06T02:29:00", "2024-10-05T15:59:00Z", "in the gap: as 02:59" },
        { "Australia/Lord_Howe", "2024-10-06T02:30:00", "2024-10-05T15:30:00Z", "after the gap" },
        { "Australia/Lord_Howe", "2024-04-07T01:29:00", "2024-04-06T14:29:00Z", "before the repeat" },
        { "Australia/Lord_Howe", "2024-04-07T01:30:00", "2024-04-06T15:00:00Z", "repeated: standard time" },
        { "Australia/Lord_Howe", "2024-04-07T01:45:00", "2024-04-06T15:15:00Z", "repeated: standard time" },
        { "Australia/Lord_Howe", "2024-04-07T02:00:00", "2024-04-06T15:30:00Z", "after the repeat" },
        // Europe/Dublin's data marks winter time as the daylight-saving one; the repeated hour still
        // resolves to the time after the clocks went back.
        { "Europe/Dublin", "2024-10-27T01:30:00", "2024-10-27T01:30:00Z", "repeated: after going back" },
        { "UTC", "2024-06-01T00:00:00", "2024-06-01T00:00:00Z", "no transitions" },
    };
    for (const auto& c : cases) {
        const QDateTime wall = local(c.local);
        EXPECT_EQ(utcText(WallClock::ToUtcSeconds(wall.date(), wall.time(), zone(c.zone))), QString::fromLatin1(c.utc))
            << c.zone << " " << c.local << " (" << c.note << ")";
    }
}

TEST(WallClock, ToUtcSecondsReadsTheFieldsOfAnyDateTimeAndDropsTheFraction)
{
    const QTimeZone berlin = zone("Europe/Berlin");
    const std::int64_t expected = utcSeconds("2024-07-01T10:00:00Z");
    // The same fields carried as UTC, as a fixed offset and as Berlin time all read as Berlin wall time.
    EXPECT_EQ(WallClock::ToUtcSeconds(QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC), berlin), expected);
    EXPECT_EQ(WallClock::ToUtcSeconds(QDateTime(QDate(2024, 7, 1), QTime(12, 0), Qt::OffsetFromUTC, -3600), berlin),
        expected);
    EXPECT_EQ(WallClock::ToUtcSeconds(QDateTime(QDate(2024, 7, 1), QTime(12, 0), berlin), berlin), expected);
    EXPECT_EQ(WallClock::ToUtcSeconds(QDate(2024, 7, 1), QTime(12, 0, 0, 999), berlin), expected);
}

struct DayOfCase {
    const char* zone;
    const char* utc;
    const char* day;
    const char* note;
};

TEST(WallClock, DayOfRollsAtFiveLocal)
{
    const DayOfCase cases[] = {
        { "Europe/Berlin", "2024-06-10T02:59:59Z", "2024-06-09", "04:59:59 local" },
        { "Europe/Berlin", "2024-06-10T03:00:00Z", "2024-06-10", "05:00:00 local" },
        { "Europe/Berlin", "2024-06-10T21:59:59Z", "2024-06-10", "23:59:59 local" },
        { "Europe/Berlin", "2024-06-10T22:00:00Z", "2024-06-10", "00:00 local, still the day before's" },
        { "Europe/Berlin", "2024-03-31T02:59:59Z", "2024-03-30", "04:59:59 after the jump" },
        { "Europe/Berlin", "2024-03-31T03:00:00Z", "2024-03-31", "05:00 after the jump" },
        { "Europe/Berlin", "2024-10-27T03:59:59Z", "2024-10-26", "04:59:59 after going back" },
        { "Europe/Berlin", "2024-10-27T04:00:00Z", "2024-10-27", "05:00 after going back" },
        { "America/New_York", "2024-01-10T09:59:59Z", "2024-01-09", "04:59:59 local" },
        { "America/New_York", "2024-01-10T10:00:00Z", "2024-01-10", "05:00 local" },
        { "America/New_York", "2024-11-03T09:59:59Z", "2024-11-02", "04:59:59 after going back" },
        { "America/New_York", "2024-11-03T10:00:00Z", "2024-11-03", "05:00 after going back" },
        { "Australia/Lord_Howe", "2024-10-05T17:59:59Z", "2024-10-05", "04:59:59 at +11:00" },
        { "Australia/Lord_Howe", "2024-10-05T18:00:00Z", "2024-10-06", "05:00 at +11:00" },
        { "Australia/Lord_Howe", "2024-07-01T18:29:59Z", "2024-07-01", "04:59:59 at +10:30" },
        { "Australia/Lord_Howe", "2024-07-01T18:30:00Z", "2024-07-02", "05:00 at +10:30" },
    };
    for (const auto& c : cases) {
        const QDate expected = QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate);
        const QDateTime moment = QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate);
        EXPECT_EQ(WallClock::DayOf(moment, zone(c.zone)), expected) << c.zone << " " << c.utc << " (" << c.note << ")";
        EXPECT_EQ(WallClock::DayOf(moment.toSecsSinceEpoch(), zone(c.zone)), expected)
            << c.zone << " " << c.utc << " as seconds";
    }
}

TEST(WallClock, DayOfComparesTheInstantWhateverOffsetTheMomentCarries)
{
    const QTimeZone berlin = zone("Europe/Berlin");
    const QDateTime utc(QDate(2024, 6, 10), QTime(3, 0), Qt::UTC);
    const QDateTime tokyo = utc.toOffsetFromUtc(9 * 3600);
    const QDateTime justBefore = utc.addMSecs(-1).toOffsetFromUtc(-5 * 3600);
    EXPECT_EQ(WallClock::DayOf(tokyo, berlin), QDate(2024, 6, 10));
    EXPECT_EQ(WallClock::DayOf(justBefore, berlin), QDate(2024, 6, 9));
}

struct StartCase {
    const char* zone;
    const char* day;
    const char* start;
    int hoursToNext; // length of the usage day in minutes / 60, as minutes below
    int minutesToNext;
};

TEST(WallClock, StartOfDayIsFiveLocalAndDaysStretchAcrossClockChanges)
{
    const StartCase cases[] = {
        { "Europe/Berlin", "2024-06-10", "2024-06-10T03:00:00Z", 24, 0 },
        { "Europe/Berlin", "2024-03-30", "2024-03-30T04:00:00Z", 23, 0 },
        { "Europe/Berlin", "2024-03-31", "2024-03-31T03:00:00Z", 24, 0 },
        { "Europe/Berlin", "2024-10-26", "2024-10-26T03:00:00Z", 25, 0 },
        { "America/New_York", "2024-03-09", "2024-03-09T10:00:00Z", 23, 0 },
        { "America/New_York", "2024-11-02", "2024-11-02T09:00:00Z", 25, 0 },
        { "Australia/Lord_Howe", "2024-10-05", "2024-10-04T18:30:00Z", 23, 30 },
        { "Australia/Lord_Howe", "2024-04-06", "2024-04-05T18:00:00Z", 24, 30 },
    };
    for (const auto& c : cases) {
        const QDate day = QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate);
        const std::int64_t start = WallClock::StartOfDay(day, zone(c.zone));
        EXPECT_EQ(utcText(start), QString::fromLatin1(c.start)) << c.zone << " " << c.day;
        EXPECT_EQ(WallClock::StartOfDay(day.addDays(1), zone(c.zone)) - start,
            std::int64_t { c.hoursToNext } * 3600 + c.minutesToNext * 60)
            << c.zone << " " << c.day;
    }
}

TEST(WallClock, ClockOnDayPutsTimesBeforeFiveOnTheNextDate)
{
    const QTimeZone berlin = zone("Europe/Berlin");
    const QDate day(2024, 6, 10);
    EXPECT_EQ(utcText(WallClock::ClockOnDay(day, QTime(5, 0), berlin)), QStringLiteral("2024-06-10T03:00:00Z"));
    EXPECT_EQ(utcText(WallClock::ClockOnDay(day, QTime(23, 59, 59), berlin)), QStringLiteral("2024-06-10T21:59:59Z"));
    EXPECT_EQ(utcText(WallClock::ClockOnDay(day, QTime(0, 0), berlin)), QStringLiteral("2024-06-10T22:00:00Z"));
    EXPECT_EQ(utcText(WallClock::ClockOnDay(day, QTime(4, 0), berlin)), QStringLiteral("2024-06-11T02:00:00Z"));
    EXPECT_EQ(utcText(WallClock::ClockOnDay(day, QTime(4, 59, 59), berlin)), QStringLiteral("2024-06-11T02:59:59Z"));
    // 02:30 of the usage day 2024-03-30 is on 2024-03-31, inside the gap: the offset before the jump.
    EXPECT_EQ(utcText(WallClock::ClockOnDay(QDate(2024, 3, 30), QTime(2, 30), berlin)),
        QStringLiteral("2024-03-31T01:30:00Z"));
}

TEST(WallClock, SinceDayStartCountsFromFive)
{
    using namespace std::chrono;
    const struct {
        QTime time;
        TimeSpan expected;
    } cases[] = {
        { QTime(5, 0), TimeSpan::zero() },
        { QTime(4, 59), hours(23) + minutes(59) },
        { QTime(2, 0), hours(21) },
        { QTime(0, 0), hours(19) },
        { QTime(23, 0), hours(18) },
        { QTime(12, 30, 15), hours(7) + minutes(30) + seconds(15) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WallClock::SinceDayStart(c.time), c.expected) << c.time.toString().toStdString();
    }
}

TEST(WallClock, ACountHoldsUntilTheUsageDayMovesPastItsStoredDay)
{
    const QDate today(2024, 3, 11);
    struct Case {
        const char* name;
        QDate stored;
        bool holds;
        QDate storeUnder;
    };
    const Case cases[] = {
        { "stored today", today, true, today },
        { "stored on a later day (the zone moved west)", today.addDays(1), true, today.addDays(1) },
        { "stored yesterday", today.addDays(-1), false, today },
        { "stored long ago", QDate(2023, 1, 1), false, today },
        { "nothing stored", QDate(), false, today },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallClock::CountHolds(c.stored, today), c.holds) << c.name;
        EXPECT_EQ(WallClock::CountDay(c.stored, today), c.storeUnder) << c.name;
    }
}

TEST(WallClock, MissingZoneIsAnArgumentErrorNamingZone)
{
    const QTimeZone missing;
    const auto expectNamesZone = [](const auto& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("zone"), std::string::npos) << e.what();
        }
    };
    expectNamesZone([&] { WallClock::DayOf(QDateTime::currentDateTimeUtc(), missing); });
    expectNamesZone([&] { WallClock::DayOf(std::int64_t { 0 }, missing); });
    expectNamesZone([&] { WallClock::StartOfDay(QDate(2024, 1, 1), missing); });
    expectNamesZone([&] { WallClock::ClockOnDay(QDate(2024, 1, 1), QTime(6, 0), missing); });
    expectNamesZone([&] { WallClock::ToUtcSeconds(QDate(2024, 1, 1), QTime(6, 0), missing); });
}

} // namespace
} // namespace qv
