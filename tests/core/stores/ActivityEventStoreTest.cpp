#include "storage/ActivityEventStore.h"

#include "StoresFixture.h"
#include "common/Log.h"
#include "storage/RecentEvents.h"

#include <QElapsedTimer>

namespace qv {
namespace {

constexpr std::int64_t T0 = 1'700'000'000;

ActivityEvent Ev(
    std::int64_t start, std::int32_t duration, const char* app = "a.exe", ActivityState state = ActivityState::Active)
{
    return ActivityEvent { .StartTs = start,
        .DurationSec = duration,
        .App = QString::fromLatin1(app),
        .Title = QStringLiteral("t"),
        .State = state };
}

// "id@start+duration" per event, relative to T0, so that failures read well.
QStringList Brief(const std::vector<ActivityEvent>& events)
{
    QStringList out;
    for (const ActivityEvent& e : events) {
        out << QStringLiteral("%1@%2+%3").arg(e.Id).arg(e.StartTs - T0).arg(e.DurationSec);
    }
    return out;
}

QStringList Brief(const std::optional<ActivityEvent>& e)
{
    return e ? Brief(std::vector<ActivityEvent> { *e }) : QStringList();
}

class EventStore : public testing::StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_store = std::make_unique<ActivityEventStore>(Db());
    }
    void TearDown() override
    {
        m_store.reset();
        StoresFixture::TearDown();
    }

    ActivityEventStore& Store() { return *m_store; }
    std::int64_t Open(std::int64_t start, std::int32_t duration = 0, const char* app = "a.exe")
    {
        ActivityEvent e = Ev(start, duration, app);
        return Store().Open(e);
    }

    std::unique_ptr<ActivityEventStore> m_store;
};

TEST_F(EventStore, IdsContinueAfterTheHighestOnDiskAndTheGrowingStretchIsWrittenOnlyWhenAsked)
{
    RawInsertEvent(ActivityEvent { .Id = 41, .StartTs = T0 - 100, .DurationSec = 50, .App = QStringLiteral("old") });

    ActivityEvent e = Ev(T0, 4, "chrome.exe");
    const std::int64_t id = Store().Open(e);
    EXPECT_EQ(id, 42) << "no window was loaded; the base comes from the disk";
    EXPECT_EQ(e.Id, 42) << "the caller's object gets its id";
    e.DurationSec = 999; // later changes to the caller's object do not reach the store
    EXPECT_EQ(Store().GrowingId(), 42);

    Store().Extend(id, 30);
    EXPECT_EQ(Brief(DiskEvents()), (QStringList { "41@-100+50", "42@0+4" })) << "extending stays in memory";
    EXPECT_EQ(Brief(Store().GetOverlapping(T0, T0 + 10)), QStringList { "42@0+30" });
    EXPECT_EQ(Brief(Store().GetAfter(41)), QStringList { "42@0+30" });
    EXPECT_EQ(Brief(Store().GetLast()), QStringList { "42@0+30" });
    EXPECT_EQ(Brief(Store().GetFirst()), QStringList { "41@-100+50" });
    EXPECT_EQ(Store().NewestId(), 42);

    Store().UpdateDuration(id, 60);
    EXPECT_EQ(Brief(DiskEvents()).last(), QStringLiteral("42@0+60"));
    EXPECT_EQ(Store().GrowingId(), 42) << "an update does not close the stretch";

    Store().Close(id, 64);
    EXPECT_EQ(Brief(DiskEvents()).last(), QStringLiteral("42@0+64"));
    EXPECT_FALSE(Store().GrowingId());
    EXPECT_EQ(SaveFailures(), 0);
    // A fresh store (the next start) continues after what this one wrote.
    ActivityEventStore next(Db());
    ActivityEvent later = Ev(T0 + 100, 0);
    EXPECT_EQ(next.Open(later), 43);
}

TEST_F(EventStore, OpenFirstWritesTheLengthThePreviousGrowingStretchReachedInMemory)
{
    LogEventWrites();
    const std::int64_t first = Open(T0);
    Store().Extend(first, 40);
    const std::int64_t second = Open(T0 + 40);
    EXPECT_EQ(WriteLog(), (QStringList { "insert 1", "update 1 40", "insert 2" }));
    EXPECT_EQ(Store().GrowingId(), second);
    // Opening again after a write of the same length sends no needless update.
    Store().UpdateDuration(second, 8);
    Open(T0 + 48);
    EXPECT_EQ(WriteLog().mid(3), (QStringList { "update 2 8", "insert 3" }));
}

TEST_F(EventStore, ExtendOfAnotherIdWritesAtOnceAndAnUnknownIdIsNoFailure)
{
    const std::int64_t first = Open(T0);
    Store().Close(first, 10);
    Open(T0 + 10);
    Store().Extend(first, 12);
    EXPECT_EQ(Brief(DiskEvents()).first(), QStringLiteral("1@0+12"));
    Store().UpdateDuration(999, 5);
    EXPECT_EQ(SaveFailures(), 0);
    EXPECT_EQ(DiskEvents().size(), 2U);
}

TEST_F(EventStore, WindowAnswersFromMemoryAndFollowsTheDay)
{
    RawInsertEvent(ActivityEvent { .Id = 1, .StartTs = T0 - 1000, .DurationSec = 100, .App = QStringLiteral("x") });
    RawInsertEvent(ActivityEvent { .Id = 2, .StartTs = T0 - 50, .DurationSec = 100, .App = QStringLiteral("x") });
    Store().KeepInMemoryFrom(T0);
    const std::int64_t id = Open(T0 + 60);
    EXPECT_EQ(id, 3);
    Store().Extend(id, 20);

    // A row written behind the store's back is invisible to answers from memory.
    RawInsertEvent(ActivityEvent { .Id = 50, .StartTs = T0 + 10, .DurationSec = 5, .App = QStringLiteral("behind") });
    EXPECT_EQ(Brief(Store().GetOverlapping(T0, T0 + 1000)), (QStringList { "2@-50+100", "3@60+20" }));
    EXPECT_EQ(Brief(Store().GetAfter(1)), (QStringList { "2@-50+100", "3@60+20" })) << "1 is the floor id";
    EXPECT_EQ(Brief(DiskEvents()).at(2), QStringLiteral("3@60+0")) << "the disk keeps the last written length";

    // Below the floor id, and before the window's start, the disk answers, merged with memory.
    EXPECT_EQ(Brief(Store().GetAfter(0)), (QStringList { "1@-1000+100", "2@-50+100", "3@60+20", "50@10+5" }));
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 - 60, T0 + 1000)), (QStringList { "2@-50+100", "50@10+5", "3@60+20" }));

    // The same start changes nothing; a later one drops what ends before it and raises the floor id.
    Store().KeepInMemoryFrom(T0);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0, T0 + 1000)), (QStringList { "2@-50+100", "3@60+20" }));
    Store().KeepInMemoryFrom(T0 + 70);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 + 70, T0 + 1000)), (QStringList { "3@60+20" }));
    EXPECT_EQ(Brief(Store().GetAfter(2)), (QStringList { "3@60+20" })) << "2 is the floor id now: from memory";
    EXPECT_EQ(Brief(Store().GetAfter(1)), (QStringList { "2@-50+100", "3@60+20", "50@10+5" })) << "from disk";

    // An earlier start reloads the window from disk, keeping the growing stretch's length.
    Store().KeepInMemoryFrom(T0 - 10);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 - 10, T0 + 1000)), (QStringList { "2@-50+100", "50@10+5", "3@60+20" }));
    EXPECT_EQ(Store().NewestId(), 50);
}

TEST_F(EventStore, DiskReadsSeeTheGrowingStretchByItsLengthInMemory)
{
    Store().KeepInMemoryFrom(T0 + 3600);
    const std::int64_t id = Open(T0);
    Store().UpdateDuration(id, 60);
    Store().Extend(id, 5000);
    // On disk the stretch ends at +60, before the range starts; in memory it reaches into it.
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 + 100, T0 + 200)), QStringList { "1@0+5000" });
    // A shortened length that is not saved yet removes a disk row from a range it no longer reaches.
    FailWrites(QStringLiteral("activity_event"));
    Store().Close(id, 50);
    EXPECT_TRUE(Store().GetOverlapping(T0 + 55, T0 + 200).empty());
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 + 40, T0 + 200)), QStringList { "1@0+50" });
}

TEST_F(EventStore, AClosedStretchWhoseFinalLengthIsUnsavedReachesEveryRangeByThatLength)
{
    const std::int64_t id = Open(T0); // on disk with length 0
    FailWrites(QStringLiteral("activity_event"));
    Store().Close(id, 600);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 + 100, T0 + 200)), QStringList { "1@0+600" }) << "from disk";
    Store().KeepInMemoryFrom(T0 + 300);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 + 300, T0 + 400)), QStringList { "1@0+600" }) << "from the window";
    EXPECT_EQ(Brief(Store().GetAfter(0)), QStringList { "1@0+600" });
}

TEST_F(EventStore, ReadsOfAPastSpanFindEveryStretchThatReachesIntoItHoweverLong)
{
    constexpr std::int64_t Day = 86400;
    // Days back from T0: an idle stretch of three days, short ones on either edge of the span read, and
    // many later rows that a read of the span must not depend on.
    RawInsertEvent(ActivityEvent { .Id = 1, .StartTs = T0 - 5 * Day, .DurationSec = 3 * Day }, QStringLiteral("Idle"));
    RawInsertEvent(ActivityEvent { .Id = 2, .StartTs = T0 - 3 * Day - 30, .DurationSec = 30 });
    RawInsertEvent(ActivityEvent { .Id = 3, .StartTs = T0 - 3 * Day - 20, .DurationSec = 40 });
    RawInsertEvent(ActivityEvent { .Id = 4, .StartTs = T0 - 3 * Day + 100, .DurationSec = 10 });
    RawInsertEvent(ActivityEvent { .Id = 5, .StartTs = T0 - 2 * Day - 5, .DurationSec = 10 });
    RawInsertEvent(ActivityEvent { .Id = 6, .StartTs = T0 - 2 * Day, .DurationSec = 10 });
    for (std::int64_t id = 7; id < 50; ++id) {
        RawInsertEvent(ActivityEvent { .Id = id, .StartTs = T0 - Day + id * 60, .DurationSec = 60 });
    }

    // "id@start+duration", relative to the start of the span.
    const auto read = [this](std::int64_t start, std::int64_t end) {
        QStringList out;
        for (const ActivityEvent& e : Store().GetOverlapping(start, end)) {
            out << QStringLiteral("%1@%2+%3").arg(e.Id).arg(e.StartTs - start).arg(e.DurationSec);
        }
        return out;
    };
    const struct {
        std::int64_t start, end;
        QStringList expected;
    } cases[] = {
        // One day: the idle stretch crosses its start by two days; 2 ends right at the start, 6 starts
        // right at the end, so neither reaches the span.
        { T0 - 3 * Day, T0 - 2 * Day,
            { QStringLiteral("1@-172800+259200"), QStringLiteral("3@-20+40"), QStringLiteral("4@100+10"),
                QStringLiteral("5@86395+10") } },
        // Inside the idle stretch only.
        { T0 - 4 * Day, T0 - 4 * Day + 60, { QStringLiteral("1@-86400+259200") } },
        // The last second of the idle stretch, and the second after it.
        { T0 - 2 * Day - 1, T0 - 2 * Day, { QStringLiteral("1@-259199+259200"), QStringLiteral("5@-4+10") } },
        { T0 - 10 * Day, T0 - 5 * Day, {} },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.start, c.end), c.expected) << (c.start - T0) / Day;
    }

    // A stretch longer than any the store found on disk, written by it afterwards, is found as well.
    const std::int64_t id = Open(T0 - 30 * Day);
    Store().Close(id, 20 * Day);
    EXPECT_EQ(read(T0 - 11 * Day, T0 - 10 * Day), QStringList { QStringLiteral("50@-1641600+1728000") });
}

// A read shares one buffer between the rows of one text; every text still comes back as it was stored.
TEST_F(EventStore, ReadsGiveEveryTextAsStoredAndOneBufferPerText)
{
    const struct {
        const char16_t* app;
        const char16_t* title;
        const char* state;
    } rows[] = {
        { u"chrome.exe", u"Inbox - mail.example.com - Google Chrome", "Active" },
        { u"notepad.exe", u"", "Passive" },
        { u"chrome.exe", u"Inbox - mail.example.com - Google Chrome", "Idle" },
        { u"Chrome.exe", u"Über – 日本語 ✓ 😀", "Active" },
        { u"notepad.exe", u"notepad.exe", " Active " },
        { u"Chrome.exe", u"Inbox - mail.example.com - Google Chrome ", "2" },
    };
    std::int64_t id = 0;
    for (const auto& row : rows) {
        ++id;
        RawInsertEvent(ActivityEvent { .Id = id,
                           .StartTs = T0 + id * 10,
                           .DurationSec = 10,
                           .App = QString::fromUtf16(row.app),
                           .Title = QString::fromUtf16(row.title) },
            QString::fromLatin1(row.state));
    }
    const std::vector<ActivityEvent> read = Store().GetOverlapping(T0, T0 + 100);
    ASSERT_EQ(read.size(), std::size(rows));
    const ActivityState states[] = { ActivityState::Active, ActivityState::Passive, ActivityState::Idle,
        ActivityState::Active, ActivityState::Active, ActivityState::Idle };
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].App, QString::fromUtf16(rows[i].app)) << i;
        EXPECT_EQ(read[i].Title, QString::fromUtf16(rows[i].title)) << i;
        EXPECT_EQ(read[i].State, states[i]) << i;
    }
    EXPECT_EQ(read[0].App.constData(), read[2].App.constData());
    EXPECT_EQ(read[0].Title.constData(), read[2].Title.constData());
    EXPECT_EQ(read[4].App.constData(), read[4].Title.constData());
    EXPECT_NE(read[0].App.constData(), read[3].App.constData()); // letter case counts
}

TEST_F(EventStore, FailingDiskKeepsStretchesInMemoryAndWritesThemInOrderLater)
{
    Store().KeepInMemoryFrom(T0);
    const std::int64_t saved = Open(T0);
    Store().Close(saved, 10);
    LogEventWrites();
    FailWrites(QStringLiteral("activity_event"));

    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(Open(T0 + 100 * (i + 1)));
        Store().Extend(ids.back(), 30);
        Store().Close(ids.back(), 40 + i);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t> { 2, 3, 4 }));
    EXPECT_EQ(SaveFailures(), 1) << "raised once, when the store stopped being fully saved";
    EXPECT_EQ(DiskEvents().size(), 1U);

    const QStringList all { "1@0+10", "2@100+40", "3@200+41", "4@300+42" };
    EXPECT_EQ(Brief(Store().GetOverlapping(T0, T0 + 1000)), all) << "from memory";
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 - 10, T0 + 1000)), all) << "from disk, merged";
    EXPECT_EQ(Brief(Store().GetAfter(0)), all);
    EXPECT_EQ(Brief(Store().GetLast()), QStringList { "4@300+42" });
    EXPECT_EQ(Store().NewestId(), 4);

    // A length for a row that is already on disk waits as an unsaved duration.
    Store().UpdateDuration(saved, 11);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 - 10, T0 + 50)), QStringList { "1@0+11" });
    EXPECT_EQ(SaveFailures(), 1);

    HealWrites(QStringLiteral("activity_event"));
    Open(T0 + 400);
    // The queued rows carry their final lengths: no separate update is sent for them.
    EXPECT_EQ(WriteLog(), (QStringList { "insert 2", "insert 3", "insert 4", "update 1 11", "insert 5" }));
    EXPECT_EQ(Brief(DiskEvents()), (QStringList { "1@0+11", "2@100+40", "3@200+41", "4@300+42", "5@400+0" }));

    // The next failure after a fully saved state is reported again.
    FailWrites(QStringLiteral("activity_event"));
    Store().Close(5, 9);
    EXPECT_EQ(SaveFailures(), 2);
}

TEST_F(EventStore, WithoutAWindowUnsavedRowsStillShowInEveryRead)
{
    FailWrites(QStringLiteral("activity_event"));
    const std::int64_t a = Open(T0 + 50);
    Store().Close(a, 5);
    const std::int64_t b = Open(T0 - 50);
    Store().Extend(b, 7);
    EXPECT_EQ(Brief(Store().GetFirst()), QStringList { "2@-50+7" });
    EXPECT_EQ(Brief(Store().GetLast()), QStringList { "1@50+5" });
    EXPECT_EQ(Brief(Store().GetAfter(1)), QStringList { "2@-50+7" });
    EXPECT_EQ(Store().NewestId(), 2);

    // A window loaded while rows are unsaved holds them, and the floor id counts them.
    Store().KeepInMemoryFrom(T0);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0, T0 + 100)), QStringList { "1@50+5" });
    EXPECT_EQ(Brief(Store().GetAfter(0)), (QStringList { "1@50+5", "2@-50+7" }));
}

TEST_F(EventStore, AWindowLoadedOverAnUnsavedShorterLengthStillAnswersEveryIdAboveItsFloor)
{
    const std::int64_t shortened = Open(T0);
    Store().UpdateDuration(shortened, 100);
    FailWrites(QStringLiteral("activity_event"));
    Store().Close(shortened, 10); // on disk it still reaches T0 + 50; in memory it ends before
    const std::int64_t later = Open(T0 + 200);

    Store().KeepInMemoryFrom(T0 + 50);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 + 50, T0 + 1000)), QStringList { "2@200+0" });
    EXPECT_EQ(Brief(Store().GetAfter(0)), (QStringList { "1@0+10", "2@200+0" }));
    EXPECT_EQ(Brief(Store().GetAfter(shortened)), QStringList { "2@200+0" });
    EXPECT_EQ(later, 2);
}

TEST_F(EventStore, BusyDatabaseIsRetriedOnceTheLockIsReleased)
{
    LogEventWrites();
    SqliteConnection holder = Raw();
    holder.Exec(QStringLiteral("BEGIN IMMEDIATE;"));

    QElapsedTimer timer;
    timer.start();
    const std::int64_t id = Open(T0); // waits for the busy timeout, then keeps the row in memory
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_EQ(SaveFailures(), 1);
    EXPECT_EQ(Brief(Store().GetLast()), QStringList { "1@0+0" });

    holder.Exec(QStringLiteral("COMMIT;"));
    Store().Close(id, 30);
    EXPECT_EQ(WriteLog(), (QStringList { "insert 1", "update 1 30" })) << "the queued row first, then the update";
    EXPECT_EQ(Brief(DiskEvents()), QStringList { "1@0+30" });
    EXPECT_EQ(SaveFailures(), 1);
}

TEST_F(EventStore, ARowWithAStateThatIsNoMemberIsLeftOutOfEveryReadAndLoggedOnce)
{
    Log::WriteTo(Path("app.log"));
    RawInsertEvent(ActivityEvent { .Id = 1, .StartTs = T0, .DurationSec = 5 }, QStringLiteral("Sleeping"));
    RawInsertEvent(ActivityEvent { .Id = 2, .StartTs = T0 + 5, .DurationSec = 5 });
    RawInsertEvent(ActivityEvent { .Id = 3, .StartTs = T0 + 10, .DurationSec = 5 }, QStringLiteral("2"));
    RawInsertEvent(ActivityEvent { .Id = 4, .StartTs = T0 + 15, .DurationSec = 5 }, QStringLiteral(""));

    const QStringList readable { "2@5+5", "3@10+5" };
    EXPECT_EQ(Brief(Store().GetAfter(0)), readable);
    EXPECT_EQ(Store().GetAfter(0).back().State, ActivityState::Idle) << "a number names a member too";
    EXPECT_EQ(Brief(Store().GetOverlapping(T0 - 10, T0 + 100)), readable);
    EXPECT_EQ(Brief(Store().GetFirst()), QStringList { "2@5+5" }) << "an unreadable edge gives way to the next row";
    EXPECT_EQ(Brief(Store().GetLast()), QStringList { "3@10+5" });
    Store().KeepInMemoryFrom(T0);
    EXPECT_EQ(Brief(Store().GetOverlapping(T0, T0 + 100)), readable);

    RawRun(QStringLiteral("DELETE FROM activity_event WHERE id IN (2, 3);"));
    EXPECT_EQ(Store().GetFirst(), std::nullopt) << "nothing but unreadable rows";
    EXPECT_EQ(Store().GetLast(), std::nullopt);

    const QByteArray log = ReadFile(Path("app.log"));
    Log::WriteTo(QString());
    EXPECT_EQ(log.count("ERROR activity_event 1 has an unknown activity_state \"Sleeping\""), 1) << log.toStdString();
    EXPECT_EQ(log.count("ERROR activity_event 4 has an unknown activity_state \"\""), 1) << log.toStdString();
    EXPECT_EQ(log.count("ERROR "), 2) << log.toStdString();
}

TEST(RecentEventsTest, KeepsStartOrderAndRaisesTheFloorWhenAdvancing)
{
    RecentEvents window(T0, {}, 0, 0);
    window.Keep(Ev(T0 + 10, 5));
    window.Insert(ActivityEvent { .Id = 3, .StartTs = T0 + 10, .DurationSec = 1 });
    window.Insert(ActivityEvent { .Id = 2, .StartTs = T0, .DurationSec = 20 });
    window.Keep(ActivityEvent { .Id = 3, .StartTs = T0 + 10, .DurationSec = 99 }); // present: not added twice
    EXPECT_EQ(Brief(window.Events()), (QStringList { "2@0+20", "0@10+5", "3@10+1" }));
    EXPECT_EQ(window.NewestId(), 3);

    window.Replace(ActivityEvent { .Id = 3, .StartTs = T0 + 10, .DurationSec = 30 });
    window.Replace(ActivityEvent { .Id = 8, .StartTs = T0, .DurationSec = 30 });
    EXPECT_EQ(Brief(window.After(0)), (QStringList { "2@0+20", "3@10+30" }));
    EXPECT_EQ(Brief(window.Overlapping(T0 + 15, T0 + 16)), (QStringList { "2@0+20", "3@10+30" }));

    // A stretch ending exactly at the new start does not reach it.
    window.Advance(T0 + 20);
    EXPECT_EQ(Brief(window.Events()), QStringList { "3@10+30" });
    EXPECT_EQ(window.FloorId(), 2);
    EXPECT_TRUE(RecentEvents::Reaches(Ev(T0 + 20, 0), T0 + 20)) << "a stretch starting at t reaches t";
}

} // namespace
} // namespace qv
