#include "common/ManualClock.h"
#include "core/stores/StoresFixture.h"
#include "guard/RuleTimeTally.h"
#include "guard/SessionLedger.h"
#include "snooze/SnoozeCounter.h"
#include "storage/ActivityEventStore.h"
#include "storage/GuardStore.h"

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

const QTimeZone kBerlin("Europe/Berlin");
const QString kVideo = QStringLiteral("video.exe");

std::shared_ptr<const GuardGroup> groupOf(qint64 id, const QString& app, bool enabled = true)
{
    GuardGroup group { .Id = id, .Name = QString::number(id), .Enabled = enabled };
    group.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = app });
    return std::make_shared<const GuardGroup>(std::move(group));
}

// The rule engine's books over a fresh database, on a clock at 10:00 on 11 March 2024 (Berlin).
class BooksTest : public StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_events = std::make_unique<ActivityEventStore>(Db());
        m_guard = std::make_unique<GuardStore>(Db());
        m_snooze = std::make_unique<SnoozeCounter>(Db(), m_clock);
    }
    void TearDown() override
    {
        m_snooze.reset();
        m_guard.reset();
        m_events.reset();
        StoresFixture::TearDown();
    }

    // A stretch of `seconds` starting `offsetSec` after the clock's now; returns its id.
    qint64 Stretch(qint64 offsetSec, int seconds, const QString& app, ActivityState state = ActivityState::Active)
    {
        ActivityEvent event { .StartTs = m_clock.GetUtcNow().toSecsSinceEpoch() + offsetSec,
            .DurationSec = seconds,
            .App = app,
            .Title = app,
            .State = state };
        m_events->Open(event);
        return event.Id;
    }

    QDate Today() const { return QDate(2024, 3, 11); }

    ManualClock m_clock { QDateTime(QDate(2024, 3, 11), QTime(10, 0), kBerlin), kBerlin };
    std::unique_ptr<ActivityEventStore> m_events;
    std::unique_ptr<GuardStore> m_guard;
    std::unique_ptr<SnoozeCounter> m_snooze;
};

TEST_F(BooksTest, TallyCountsTheNewestEventLiveAndEveryOlderOneOnce)
{
    const qint64 first = Stretch(0, 30, kVideo);
    ASSERT_EQ(first, 1);
    RuleTimeTally tally(*m_events, m_clock);
    tally.Reset(Today(), { groupOf(7, kVideo) });
    EXPECT_EQ(tally.UsedSec(7), 30); // newest id 1: nothing settled, the event counts as live

    m_events->Extend(first, 50); // the live stretch grows: recounted, not added
    tally.Refresh();
    EXPECT_EQ(tally.UsedSec(7), 50);

    Stretch(50, 10, kVideo); // a newer stretch settles the first one once
    tally.Refresh();
    tally.Refresh();
    EXPECT_EQ(tally.UsedSec(7), 60);
    EXPECT_EQ(tally.UsedSec(99), 0);
}

TEST_F(BooksTest, TallyCountsForEveryClaimingGroupButNotIdleOrOutsideTheDay)
{
    const QDateTime fiveAm(Today(), QTime(5, 0), kBerlin);
    const qint64 fromNowToFive = m_clock.GetUtcNow().secsTo(fiveAm);
    Stretch(fromNowToFive - 100, 160, kVideo); // 04:58:20 to 05:01:00: 60 s inside the day
    Stretch(0, 40, kVideo, ActivityState::Idle);
    Stretch(40, 20, kVideo, ActivityState::Passive);
    Stretch(60, 5, QStringLiteral("editor.exe"));
    RuleTimeTally tally(*m_events, m_clock);
    // Two groups claim the app, one of them disabled: both get every second.
    tally.Reset(Today(), { groupOf(1, kVideo), groupOf(2, kVideo, false), groupOf(3, QStringLiteral("x.exe")) });
    EXPECT_EQ(tally.UsedSec(1), 80);
    EXPECT_EQ(tally.UsedSec(2), 80);
    EXPECT_EQ(tally.UsedSec(3), 0);
    EXPECT_EQ(tally.DayStart(), fiveAm.toSecsSinceEpoch());
    EXPECT_EQ(tally.DayEnd(), fiveAm.addDays(1).toSecsSinceEpoch());
}

TEST_F(BooksTest, TallyCountsNothingBeforeItsFirstReset)
{
    Stretch(0, 30, kVideo);
    RuleTimeTally tally(*m_events, m_clock);
    tally.Refresh();
    EXPECT_FALSE(tally.Ready());
    EXPECT_EQ(tally.UsedSec(7), 0);
}

TEST_F(BooksTest, LedgerWritesUsedSecondsAtMostEvery15sAndWhenASessionEnds)
{
    GuardGroup group = *groupOf(0, kVideo);
    const qint64 id = m_guard->SaveGroup(group);
    OpenRecord row { .GroupId = id, .Ts = m_clock.GetUtcNow().toSecsSinceEpoch(), .LocalDay = Today() };
    const qint64 openId = m_guard->LogOpen(row);
    ASSERT_NE(openId, 0);
    SessionLedger ledger(*m_snooze, *m_guard);
    const QDateTime t0 = m_clock.GetUtcNow();
    ledger.Start(std::make_shared<const GuardGroup>(group), {}, t0, openId);
    const auto stored = [&] { return m_guard->GetOpens(Today(), Today()).at(0).UsedSec; };

    struct Write {
        int atSec;
        int used;
        int stored; // what the row holds afterwards
    };
    for (const Write& w : { Write { 0, 4, 4 }, // never written: at once
             Write { 15, 19, 4 }, // exactly 15 s later: not yet
             Write { 16, 20, 20 }, Write { 20, 24, 20 }, Write { 32, 36, 36 } }) {
        SCOPED_TRACE(w.atSec);
        LiveSession* session = ledger.Find(id);
        ASSERT_NE(session, nullptr);
        session->UsedSec = w.used;
        ledger.PersistIfDue(*session, t0.addSecs(w.atSec));
        EXPECT_EQ(stored(), w.stored);
    }
    ledger.Find(id)->UsedSec = 37;
    ledger.Finish(ledger.Sessions().at(0));
    EXPECT_EQ(stored(), 37);
    EXPECT_EQ(ledger.Find(id), nullptr);
}

TEST_F(BooksTest, LedgerEndsASessionAwayOnlyAfterTheWholeGap)
{
    SessionLedger ledger(*m_snooze, *m_guard, 120);
    const QDateTime t0 = m_clock.GetUtcNow();
    ledger.Start(groupOf(7, kVideo), {}, t0, 0);
    ledger.Start(groupOf(8, kVideo), {}, t0, 0);
    EXPECT_TRUE(ledger.DueToFinishAway(t0.addSecs(119), {}).empty());
    const auto due = ledger.DueToFinishAway(t0.addSecs(120), { 8 }); // 8 is still in front
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].Group->Id, 7);
    ledger.MarkInForeground(*ledger.Find(7), {}, t0.addSecs(100));
    EXPECT_EQ(ledger.DueToFinishAway(t0.addSecs(120), {}).size(), 1u); // only 8 now
}

TEST_F(BooksTest, LedgerSchedulesArePerGroupAndCountSnoozesApart)
{
    SessionLedger ledger(*m_snooze, *m_guard);
    EXPECT_EQ(ledger.WarnFor(7).Key, QStringLiteral("rule.7.warn"));
    EXPECT_FALSE(ledger.WarnFor(7).CountsOwnSnoozes);
    EXPECT_EQ(ledger.RestrictFor(7).Key, QStringLiteral("rule.7.block"));

    GroupConfig config;
    config.WarnEnabled = true;
    config.SetWarnAfterMin(25);
    config.SetWarnRepeatMin(15);
    config.WarnSnooze = SnoozeConfig(true, 5, 1);
    config.RestrictSnooze = SnoozeConfig(true, 5, 1);
    ledger.AnswerWarning(7, config, 1500, PromptAnswer::Snoozed);
    EXPECT_EQ(m_snooze->Offer(QStringLiteral("rule.7.warn"), config.WarnSnooze, 5).Remaining, 0);
    EXPECT_EQ(ledger.RestrictFor(7).Offer(config, *m_snooze).Remaining, 1); // the block's own count
    EXPECT_EQ(m_snooze->Offer(QStringLiteral("rule.8.warn"), config.WarnSnooze, 5).Remaining, 1);
}

TEST_F(BooksTest, ResetThresholdsTouchesOnlyExistingSchedules)
{
    SessionLedger ledger(*m_snooze, *m_guard);
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 30;
    ledger.AimWarning(*groupOf(7, kVideo), 100);
    ledger.AnswerRestrict(7, config, PromptAnswer::Deferred, m_clock.GetUtcNow());
    ledger.ResetThresholds({ 7, 8 });
    EXPECT_FALSE(ledger.WarnFor(7).Aimed);
    EXPECT_EQ(ledger.WarnFor(7).NextAtSec, 0);
    EXPECT_FALSE(ledger.RestrictHasLanded(7));
    EXPECT_FALSE(ledger.IsBlockPutOff(7));
    EXPECT_EQ(ledger.RestrictFor(7).Key, QStringLiteral("rule.7.block"));
    EXPECT_FALSE(ledger.HasWarnSchedule(8));
    EXPECT_FALSE(ledger.HasRestrictSchedule(8));
}

TEST_F(BooksTest, NextMomentReadsFreshSchedulesWithoutKeepingThem)
{
    SessionLedger ledger(*m_snooze, *m_guard);
    GuardGroup group = *groupOf(7, kVideo);
    group.Config.WarnEnabled = true;
    group.Config.SetWarnAfterMin(25);
    group.Config.SetWarnRepeatMin(15);
    group.Config.RestrictEnabled = true;
    group.Config.RestrictAfterMinutes = 30;
    const auto moment = ledger.NextMoment(group, 1600, m_clock.GetUtcNow());
    ASSERT_TRUE(moment);
    // Past the first warning: the next repeat boundary (2400) comes after the block (1800).
    EXPECT_EQ(*moment, (UpcomingMoment { UpcomingKind::Block, 1600, 1800, 2400 }));
    EXPECT_FALSE(ledger.NextMoment(group, 1800, m_clock.GetUtcNow())) << "blocked now, not upcoming";
    EXPECT_FALSE(ledger.HasWarnSchedule(7));
    EXPECT_FALSE(ledger.HasRestrictSchedule(7));
}

TEST_F(BooksTest, RebindDropsSessionsOfDisabledOrDeletedGroupsAndRepointsTheRest)
{
    SessionLedger ledger(*m_snooze, *m_guard);
    const QDateTime t0 = m_clock.GetUtcNow();
    for (qint64 id : { 1, 2, 3 }) {
        ledger.Start(groupOf(id, kVideo), {}, t0, 0);
    }
    const std::vector<std::shared_ptr<const GuardGroup>> next { groupOf(1, kVideo), groupOf(2, kVideo, false) };
    const auto losing = ledger.SessionsLosingGroup(next);
    ASSERT_EQ(losing.size(), 2u);
    EXPECT_EQ(losing[0].Group->Id, 2);
    EXPECT_EQ(losing[1].Group->Id, 3);
    ledger.Rebind(next);
    ASSERT_EQ(ledger.Sessions().size(), 1u);
    EXPECT_EQ(ledger.Find(1)->Group, next[0]);
}

} // namespace
} // namespace qv::testing
