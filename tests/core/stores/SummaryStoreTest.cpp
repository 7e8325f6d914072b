#include "storage/SummaryStore.h"

#include "StoresFixture.h"
#include "common/WallClock.h"
#include "storage/ActivityEventStore.h"

namespace qv {
namespace {

const QTimeZone Berlin(QByteArrayLiteral("Europe/Berlin"));

std::int64_t Local(QDate date, QTime time)
{
    return WallClock::ToUtcSeconds(date, time, Berlin);
}

class SummaryStoreTest : public testing::StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_events = std::make_unique<ActivityEventStore>(Db());
        m_summaries = std::make_unique<SummaryStore>(Db(), *m_events);
    }
    void TearDown() override
    {
        m_summaries.reset();
        m_events.reset();
        StoresFixture::TearDown();
    }

    void Add(std::int64_t start, std::int32_t duration, ActivityState state)
    {
        ActivityEvent e { .StartTs = start, .DurationSec = duration, .App = QStringLiteral("a.exe"), .State = state };
        m_events->Open(e);
        m_events->Close(e.Id, duration);
    }

    std::optional<SummaryStore::DayTotals> Stored(const QDate& day) const
    {
        std::optional<SummaryStore::DayTotals> totals;
        int rows = 0;
        Raw().Run(QStringLiteral("SELECT active_sec, passive_sec, idle_sec FROM daily_summary WHERE day = $d;"),
            SqliteParams().Add("$d", day.toString(Qt::ISODate)), [&](const SqliteStatement& row) {
                ++rows;
                totals = SummaryStore::DayTotals { row.Int(0), row.Int(1), row.Int(2) };
            });
        EXPECT_LE(rows, 1);
        return totals;
    }

    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<SummaryStore> m_summaries;
};

TEST_F(SummaryStoreTest, UsageDaysRunFromFiveToFiveAndStretchWithClockChanges)
{
    struct Case {
        QDate day;
        std::int64_t hours;
    };
    for (const Case& c :
        { Case { QDate(2024, 3, 30), 23 }, Case { QDate(2024, 10, 26), 25 }, Case { QDate(2024, 6, 1), 24 } }) {
        const auto [start, end] = SummaryStore::LocalDayToUtcWindow(c.day, Berlin);
        EXPECT_EQ(start, Local(c.day, QTime(5, 0)));
        EXPECT_EQ(end - start, c.hours * 3600) << c.day.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(SummaryStoreTest, StretchesAreClippedToTheDayAndSummedByState)
{
    const QDate day(2024, 3, 10);
    Add(Local(day, QTime(4, 50)), 1200, ActivityState::Active); // 04:50-05:10 across the day's start
    Add(Local(day, QTime(9, 0)), 300, ActivityState::Passive);
    Add(Local(day, QTime(10, 0)), 120, ActivityState::Idle);
    Add(Local(day.addDays(1), QTime(4, 59)), 120, ActivityState::Active); // 04:59-05:01 across its end
    EXPECT_EQ(SummaryStore::Compute(*m_events, day.addDays(-1), Berlin), (SummaryStore::DayTotals { 600, 0, 0 }));
    EXPECT_EQ(SummaryStore::Compute(*m_events, day, Berlin), (SummaryStore::DayTotals { 660, 300, 120 }));

    // The growing stretch counts with its length in memory.
    ActivityEvent growing { .StartTs = Local(day, QTime(12, 0)), .App = QStringLiteral("b.exe") };
    m_events->Open(growing);
    m_events->Extend(growing.Id, 45);
    EXPECT_EQ(SummaryStore::Compute(*m_events, day, Berlin).Active, 705);
}

TEST_F(SummaryStoreTest, ASpringDayHoldsAtMostTwentyThreeHours)
{
    const QDate day(2024, 3, 30);
    const auto [start, end] = SummaryStore::LocalDayToUtcWindow(day, Berlin);
    Add(start - 3600, static_cast<std::int32_t>(end - start + 7200), ActivityState::Active);
    const SummaryStore::DayTotals totals = SummaryStore::Compute(*m_events, day, Berlin);
    EXPECT_EQ(totals.Active + totals.Passive + totals.Idle, 82'800);
}

TEST_F(SummaryStoreTest, RecomputingWritesOneRowPerDay)
{
    const QDate day(2024, 3, 10);
    EXPECT_TRUE(m_summaries->RecomputeDay(day, Berlin));
    EXPECT_EQ(Stored(day), (SummaryStore::DayTotals { 0, 0, 0 })) << "a day without stretches has a row of zeros";
    Add(Local(day, QTime(9, 0)), 300, ActivityState::Active);
    EXPECT_TRUE(m_summaries->RecomputeDay(day, Berlin));
    EXPECT_EQ(Stored(day), (SummaryStore::DayTotals { 300, 0, 0 }));

    FailWrites(QStringLiteral("daily_summary"));
    Add(Local(day, QTime(10, 0)), 60, ActivityState::Idle);
    EXPECT_FALSE(m_summaries->RecomputeDay(day, Berlin));
    EXPECT_EQ(SaveFailures(), 1);
    EXPECT_EQ(Stored(day), (SummaryStore::DayTotals { 300, 0, 0 }));
}

TEST(DayTotalsTest, PrintsInRecordForm)
{
    EXPECT_EQ((SummaryStore::DayTotals { 1, 2, 3 }).toString(),
        QStringLiteral("DayTotals { Active = 1, Passive = 2, Idle = 3 }"));
}

} // namespace
} // namespace qv
