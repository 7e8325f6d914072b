#include "storage/ConsistencyAudit.h"

#include "StoresFixture.h"
#include "common/WallClock.h"
#include "storage/ActivityEventStore.h"
#include "storage/SummaryStore.h"

#include <random>

namespace qv {
namespace {

const QTimeZone Berlin(QByteArrayLiteral("Europe/Berlin"));
const QDate Day(2024, 3, 10);

class ConsistencyAuditTest : public testing::StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_events = std::make_unique<ActivityEventStore>(Db());
    }
    void TearDown() override
    {
        m_events.reset();
        StoresFixture::TearDown();
    }

    QStringList Audit(std::optional<QDate> leaveOut = std::nullopt)
    {
        QStringList out;
        for (const AuditFinding& finding : ConsistencyAudit::Run(Db(), *m_events, Berlin, leaveOut)) {
            out << finding.toString();
        }
        return out;
    }
    void Event(qint64 id, qint64 start, qint64 duration, const char* state = "Active")
    {
        RawInsertEvent(ActivityEvent { .Id = id,
                           .StartTs = start,
                           .DurationSec = static_cast<std::int32_t>(duration),
                           .App = QStringLiteral("app%1.exe").arg(id) },
            QString::fromLatin1(state));
    }
    void Summary(const char* day, int active, int passive, int idle)
    {
        RawRun(QStringLiteral(
                   "INSERT INTO daily_summary(day, active_sec, passive_sec, idle_sec) VALUES ($d, $a, $p, $i);"),
            SqliteParams().Add("$d", day).Add("$a", active).Add("$p", passive).Add("$i", idle));
    }
    void Open(qint64 id, qint64 ts, const QString& day, const char* outcome, int session, int used)
    {
        RawRun(QStringLiteral("INSERT INTO guard_open(id, ts, local_day, outcome, session_sec, used_sec) "
                              "VALUES ($id, $ts, $d, $o, $s, $u);"),
            SqliteParams()
                .Add("$id", id)
                .Add("$ts", ts)
                .Add("$d", day)
                .Add("$o", outcome)
                .Add("$s", session)
                .Add("$u", used));
    }

    std::unique_ptr<ActivityEventStore> m_events;
};

TEST_F(ConsistencyAuditTest, ConsistentDataGivesNoFindings)
{
    const qint64 nine = WallClock::ToUtcSeconds(Day, QTime(9, 0), Berlin);
    Event(1, nine, 100);
    Event(2, nine + 100, 50, "Idle");
    Summary("2024-03-10", 100, 0, 50);
    Open(1, nine, QStringLiteral("2024-03-10"), "Opened", 600, 610);
    EXPECT_EQ(Audit(), QStringList());
}

TEST_F(ConsistencyAuditTest, OverlapsAreMeasuredFromTheLatestEndSeen)
{
    Event(1, 0, 100);
    Event(2, 50, 10);
    Event(3, 80, 10);
    Event(4, 95, -5);
    Event(5, 97, 3);
    EXPECT_EQ(Audit(),
        (QStringList { "[event-overlap] event 2 (app2.exe) starts 50s before event 1 ends",
            "[event-overlap] event 3 (app3.exe) starts 20s before event 2 ends",
            "[event-negative-duration] event 4 (app4.exe) has duration -5s",
            "[event-overlap] event 5 (app5.exe) starts 3s before event 4 ends" }));
}

TEST_F(ConsistencyAuditTest, SummariesAreComparedWithTheTimelineExceptTheDayLeftOut)
{
    const qint64 nine = WallClock::ToUtcSeconds(Day, QTime(9, 0), Berlin);
    Event(1, nine, 300);
    Event(2, nine + 300, 60, "Passive");
    Summary("2024-03-10", 300, 0, 0);
    Summary("2024-03-11", 5, 0, 0);
    EXPECT_EQ(Audit(QDate(2024, 3, 11)),
        QStringList { "[summary-mismatch] 2024-03-10: summary says active 300s / passive 0s / idle 0s, "
                      "timeline gives 300s / 60s / 0s" });

    RawRun(QStringLiteral("INSERT INTO daily_summary(day) VALUES ('2024-3-12');"));
    EXPECT_THROW(Audit(), std::invalid_argument);
}

// The summaries are checked from one read per stretch of days: a stretch of use that crosses 05:00, one
// that lasts more than a day, the two daylight-saving changes, days missing from the summaries and reads
// that meet at a month's edge must all give what the day's own computation gives.
TEST_F(ConsistencyAuditTest, SummariesOfManyDaysMatchTheDayByDayComputation)
{
    const QDate first(2024, 3, 1);
    const int dayCount = 250;
    std::mt19937 random(7);
    qint64 id = 0;
    qint64 t = WallClock::ToUtcSeconds(first, QTime(6, 0), Berlin);
    const qint64 end = WallClock::ToUtcSeconds(first.addDays(dayCount), QTime(6, 0), Berlin);
    const char* states[] = { "Active", "Passive", "Idle" };
    SqliteConnection raw = Raw();
    raw.Exec(QStringLiteral("BEGIN;"));
    while (t < end) {
        // Mostly short stretches; now and then one of hours, and once in a while more than a day.
        const int pick = std::uniform_int_distribution<int>(0, 99)(random);
        const qint64 length = pick < 90 ? std::uniform_int_distribution<int>(5, 1800)(random)
            : pick < 99                 ? std::uniform_int_distribution<int>(3600, 6 * 3600)(random)
                                        : 30 * 3600;
        raw.Run(QStringLiteral("INSERT INTO activity_event(id, start_ts, duration_sec, app, title, activity_state) "
                               "VALUES ($id, $s, $d, 'app.exe', '', $st);"),
            SqliteParams()
                .Add("$id", ++id)
                .Add("$s", t)
                .Add("$d", length)
                .Add("$st", states[std::uniform_int_distribution<int>(0, 2)(random)]));
        t += length + std::uniform_int_distribution<int>(0, 4 * 3600)(random);
    }
    raw.Exec(QStringLiteral("COMMIT;"));

    std::vector<QDate> wrong;
    for (int i = 0; i < dayCount; ++i) {
        const QDate day = first.addDays(i);
        if (i % 9 == 4) {
            continue; // no summary kept for this day
        }
        SummaryStore::DayTotals totals = SummaryStore::Compute(*m_events, day, Berlin);
        if (i % 17 == 3 || day == QDate(2024, 3, 31) || day == QDate(2024, 10, 27)) {
            totals.Active += 1;
            wrong.push_back(day);
        }
        raw.Run(QStringLiteral(
                    "INSERT INTO daily_summary(day, active_sec, passive_sec, idle_sec) VALUES ($d, $a, $p, $i);"),
            SqliteParams()
                .Add("$d", day.toString(Qt::ISODate))
                .Add("$a", totals.Active)
                .Add("$p", totals.Passive)
                .Add("$i", totals.Idle));
    }

    const QDate leftOut = wrong[2];
    QStringList expected;
    for (const QDate& day : wrong) {
        if (day == leftOut) {
            continue;
        }
        const SummaryStore::DayTotals c = SummaryStore::Compute(*m_events, day, Berlin);
        expected << QStringLiteral("[summary-mismatch] %1: summary says active %2s / passive %3s / idle %4s, "
                                   "timeline gives %5s / %3s / %4s")
                        .arg(day.toString(Qt::ISODate))
                        .arg(c.Active + 1)
                        .arg(c.Passive)
                        .arg(c.Idle)
                        .arg(c.Active);
    }
    EXPECT_EQ(Audit(leftOut), expected);
}

TEST_F(ConsistencyAuditTest, LoggedVisitsAreCheckedInOrder)
{
    const qint64 noon = WallClock::ToUtcSeconds(Day, QTime(12, 0), Berlin);
    const qint64 early = WallClock::ToUtcSeconds(Day, QTime(4, 59), Berlin);
    const QString key = QStringLiteral("2024-03-10");
    Open(1, noon, key, "Opened", 600, 611);
    Open(2, noon + 1, key, "Blocked", 0, -3);
    Open(3, noon + 2, key, "Skipped", 0, 4);
    Open(4, early, key, "QuickDisable", 0, 0);
    Open(5, noon + 3, key, "0", 0, 10); // a number names a member
    EXPECT_EQ(Audit(),
        (QStringList { "[open-day-mismatch] open 4: logged for 2024-03-10 but happened on 2024-03-09",
            "[open-used-exceeds-allowance] open 1: used 611s of a 600s visit", "[open-negative-used] open 2: used -3s",
            "[open-skip-with-usage] open 3: Skipped but 4s of use were booked on it" }));

    Open(6, noon + 4, key, "Vanished", 0, 0);
    EXPECT_THROW(Audit(), std::runtime_error);
}

} // namespace
} // namespace qv
