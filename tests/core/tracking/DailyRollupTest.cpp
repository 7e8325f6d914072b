#include "common/Log.h"
#include "core/tracking/TrackerFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

using testing::Locked;
using testing::Window;
using Totals = SummaryStore::DayTotals;

class DailyRollupTest : public testing::TrackerFixture {
protected:
    // Samples from `from` to `to` (Unix seconds, both included) every `step` seconds with one reading.
    void Samples(std::int64_t from, std::int64_t to, std::int64_t step, const testing::Reading& reading)
    {
        for (std::int64_t at = from; at <= to; at += step) {
            SampleAt(at, reading);
        }
    }

    static std::int64_t Secs(const QDateTime& moment) { return moment.toSecsSinceEpoch(); }

    // Marks a stored summary so a later rewrite shows.
    void Mark(const QDate& day)
    {
        m_database->Execute(QStringLiteral("UPDATE daily_summary SET passive_sec = 777 WHERE day = $d;"),
            SqliteParams().Add("$d", DayKey::Of(day)));
    }
};

TEST_F(DailyRollupTest, AnActiveStretchAcrossFiveOClockPostponesTheRollUpUntilItEnds)
{
    const QDate monday(2024, 3, 11);
    const std::int64_t start = Secs(Local(2024, 3, 12, 4, 50, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
    Samples(start, start + 1200, 30, Window("notepad.exe", "a.txt")); // 04:50 to 05:10
    EXPECT_EQ(StoredSummary(monday), std::nullopt) << "the stretch begun before 05:00 is still open";

    SampleAt(start + 1230, Locked());
    EXPECT_EQ(StoredSummary(monday), (Totals { .Active = 600 })) << "04:50 to 05:00 belongs to the day before";

    Mark(monday);
    SampleAt(start + 1260, Locked());
    SampleAt(start + 1290, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(StoredSummary(monday), (Totals { .Active = 600, .Passive = 777 })) << "rolled up once";
}

TEST_F(DailyRollupTest, ARollUpWhoseReadKeepsFailingLeavesEverySampleToTheRulesAndCatchesUpOnceItReads)
{
    const QDate monday(2024, 3, 11);
    const std::int64_t start = Secs(Local(2024, 3, 12, 4, 50, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
    Samples(start, start + 1200, 30, Window("notepad.exe", "a.txt")); // postponed while the stretch runs
    Log::WriteTo(Path("app.log"));
    int sampled = 0;
    Tracker().Sampled.subscribe([&](const ActivitySample&) { ++sampled; });

    // Monday now lies before today's stretches in memory: its roll-up reads the disk, and that read fails.
    m_database->Execute(QStringLiteral("ALTER TABLE activity_event RENAME COLUMN activity_state TO unreadable;"));
    for (const std::int64_t at : { start + 1230, start + 1260, start + 1290 }) {
        EXPECT_NO_THROW(SampleAt(at, Locked()));
    }
    EXPECT_EQ(sampled, 3);
    EXPECT_EQ(StoredSummary(monday), std::nullopt);
    const QByteArray log = ReadFile(Path("app.log"));
    EXPECT_EQ(log.count("ERROR rolling up the finished days failed"), 1) << log.toStdString();

    m_database->Execute(QStringLiteral("ALTER TABLE activity_event RENAME COLUMN unreadable TO activity_state;"));
    SampleAt(start + 1320, Locked());
    Log::WriteTo(QString());
    EXPECT_EQ(StoredSummary(monday), (Totals { .Active = 600 }));
}

TEST_F(DailyRollupTest, AnIdleStretchAcrossFiveOClockDoesNotPostpone)
{
    const QDate monday(2024, 3, 11);
    const std::int64_t start = Secs(Local(2024, 3, 12, 4, 50, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
    Samples(start, start + 570, 30, Window("notepad.exe", "a.txt", 300));
    EXPECT_EQ(StoredSummary(monday), std::nullopt);
    SampleAt(start + 600, Window("notepad.exe", "a.txt", 900)); // 05:00:00
    EXPECT_EQ(StoredSummary(monday), (Totals { .Idle = 600 }));
}

struct DstCase {
    const char* name;
    QDate dayBefore; // the usage day that ends at the change's 05:00
    QDate changeDate;
    std::int64_t dayEndUtcHour; // 05:00 local on the change date, in UTC hours
};

class DaylightSavingRollupTest : public DailyRollupTest, public ::testing::WithParamInterface<DstCase> { };

TEST_P(DaylightSavingRollupTest, TheDayRollsAtFiveLocalTimeAfterTheClockChange)
{
    const DstCase& c = GetParam();
    const std::int64_t dayEnd = Secs(QDateTime(c.changeDate, QTime(static_cast<int>(c.dayEndUtcHour), 0), Qt::UTC));
    ASSERT_EQ(dayEnd, Secs(Local(c.changeDate.year(), c.changeDate.month(), c.changeDate.day(), 5, 0, 0)));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(dayEnd - 120, Qt::UTC));

    Samples(dayEnd - 120, dayEnd + 60, 30, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(StoredSummary(c.dayBefore), std::nullopt);
    SampleAt(dayEnd + 90, Locked());
    EXPECT_EQ(StoredSummary(c.dayBefore), (Totals { .Active = 120 }));

    m_tracker->Flush();
    EXPECT_EQ(StoredSummary(c.changeDate), (Totals { .Active = 90 }));
}

INSTANTIATE_TEST_SUITE_P(Berlin, DaylightSavingRollupTest,
    ::testing::Values(DstCase { "Spring", QDate(2024, 3, 30), QDate(2024, 3, 31), 3 },
        DstCase { "Autumn", QDate(2024, 10, 26), QDate(2024, 10, 27), 4 }),
    [](const ::testing::TestParamInfo<DstCase>& info) { return std::string(info.param.name); });

TEST_F(DailyRollupTest, AStartAfterDaysAwayCatchesUpTheDayOfTheLastStretchOnly)
{
    const QDate monday(2024, 3, 11);
    const std::int64_t start = Secs(Local(2024, 3, 11, 22, 59, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
    Samples(start, start + 60, 4, Window("notepad.exe", "a.txt"));
    // The program ends without its shutdown: only what the stores wrote survives.
    m_tracker.reset();
    m_summaries.reset();
    m_events = std::make_unique<ActivityEventStore>(*m_database);
    m_summaries = std::make_unique<SummaryStore>(*m_database, *m_events);
    EXPECT_EQ(SummaryRows(), 0);

    const std::int64_t wednesday = Secs(Local(2024, 3, 13, 9, 0, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(wednesday, Qt::UTC));
    Tracker();
    EXPECT_EQ(StoredSummary(monday), (Totals { .Active = 60 }));
    EXPECT_EQ(SummaryRows(), 1);

    SampleAt(wednesday, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(SummaryRows(), 1) << "today is the remembered day: nothing more to recompute";
}

TEST_F(DailyRollupTest, AFailedSummaryWriteIsRetriedAtEveryLaterSample)
{
    const QDate monday(2024, 3, 11);
    const std::int64_t start = Secs(Local(2024, 3, 12, 4, 59, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
    Samples(start, start + 30, 30, Locked());

    int failures = 0;
    m_database->SaveFailed.subscribe([&](const SqliteError&) { ++failures; });
    m_database->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON daily_summary BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    SampleAt(start + 60, Locked()); // 05:00
    SampleAt(start + 90, Locked());
    EXPECT_EQ(StoredSummary(monday), std::nullopt);
    EXPECT_EQ(failures, 2) << "tried again at the next sample";

    m_database->Execute(QStringLiteral("DROP TRIGGER refuse;"));
    SampleAt(start + 120, Locked());
    EXPECT_EQ(StoredSummary(monday), (Totals { .Idle = 60 }));
    SampleAt(start + 150, Locked());
    EXPECT_EQ(failures, 2);
}

TEST_F(DailyRollupTest, ShutdownRollsUpEvenWhileAnActiveStretchCrossesFiveOClock)
{
    const QDate monday(2024, 3, 11);
    const std::int64_t start = Secs(Local(2024, 3, 12, 4, 59, 0));
    m_clock->setUtcNow(QDateTime::fromSecsSinceEpoch(start, Qt::UTC));
    Samples(start, start + 120, 30, Window("notepad.exe", "a.txt"));
    EXPECT_EQ(StoredSummary(monday), std::nullopt);

    m_tracker->Flush();
    EXPECT_EQ(StoredSummary(monday), (Totals { .Active = 60 }));
    EXPECT_EQ(StoredSummary(QDate(2024, 3, 12)), (Totals { .Active = 60 }));
}

} // namespace
} // namespace qv
