#include "reporting/SessionBuilder.h"

#include "core/history/HistoryFixture.h"
#include "reporting/SessionQuery.h"
#include "reporting/SessionTotals.h"

#include <gtest/gtest.h>

namespace qv {

inline void PrintTo(const UseSession& s, std::ostream* os)
{
    *os << "UseSession { StartTs = " << s.StartTs << ", EndTs = " << s.EndTs << ", ActiveSec = " << s.ActiveSec
        << ", PassiveSec = " << s.PassiveSec << ", App = " << s.App.toStdString()
        << ", Site = " << (s.Site ? s.Site->toStdString() : std::string("none")) << ", IsOpen = " << s.IsOpen << " }";
}

namespace testing {
namespace {

constexpr std::int64_t kStart = 1'718'161'200; // 2024-06-12 05:00 in Berlin
constexpr std::int64_t kEnd = kStart + 86'400;
constexpr ActivityState A = ActivityState::Active;
constexpr ActivityState P = ActivityState::Passive;
constexpr ActivityState I = ActivityState::Idle;

// A piece of the day: offset from the window start and length, both in seconds.
ActivityEvent At(std::int64_t offset, int seconds, const char* app, const char* title = "x", ActivityState state = A)
{
    return Ev(kStart + offset, seconds, app, title, state);
}

UseSession Session(std::int64_t from, std::int64_t to, int active, int passive, const char* app,
    std::optional<QString> site = std::nullopt, bool isOpen = false)
{
    return UseSession { .StartTs = kStart + from,
        .EndTs = kStart + to,
        .ActiveSec = active,
        .PassiveSec = passive,
        .App = QString::fromUtf8(app),
        .Site = std::move(site),
        .IsOpen = isOpen };
}

TEST(SessionBuilderTest, BuildsSessionsFromEventSequences)
{
    const std::int64_t late = kStart + 20'000;
    struct Case {
        const char* name;
        std::vector<ActivityEvent> events;
        std::int64_t now;
        std::vector<UseSession> expected;
    };
    const Case cases[] = {
        { "GapOf59JoinsUp", { At(0, 100, "notepad.exe"), At(159, 100, "notepad.exe") }, late,
            { Session(0, 259, 200, 0, "notepad.exe") } },
        { "GapOf60Splits", { At(0, 100, "notepad.exe"), At(160, 100, "notepad.exe") }, late,
            { Session(0, 100, 100, 0, "notepad.exe"), Session(160, 260, 100, 0, "notepad.exe") } },
        { "Idle59DoesNotSplit",
            { At(0, 100, "notepad.exe"), At(100, 59, "notepad.exe", "x", I), At(159, 100, "notepad.exe") }, late,
            { Session(0, 259, 200, 0, "notepad.exe") } },
        { "Idle60Splits",
            { At(0, 100, "notepad.exe"), At(100, 60, "notepad.exe", "x", I), At(160, 100, "notepad.exe") }, late,
            { Session(0, 100, 100, 0, "notepad.exe"), Session(160, 260, 100, 0, "notepad.exe") } },
        { "IdleCutByNowToUnder60DoesNotClose", { At(0, 100, "notepad.exe"), At(100, 100, "notepad.exe", "x", I) },
            kStart + 150, { Session(0, 100, 100, 0, "notepad.exe", std::nullopt, true) } },
        { "IdleReachingNowCloses", { At(0, 100, "notepad.exe"), At(100, 100, "notepad.exe", "x", I) }, kStart + 160,
            { Session(0, 100, 100, 0, "notepad.exe") } },
        { "SystemAppTimeIsAGap", { At(0, 100, "notepad.exe"), At(100, 60, "LockApp.exe"), At(160, 100, "notepad.exe") },
            late, { Session(0, 100, 100, 0, "notepad.exe"), Session(160, 260, 100, 0, "notepad.exe") } },
        { "ShortSystemAppNeitherExtendsNorCloses",
            { At(0, 100, "notepad.exe"), At(100, 30, "explorer.exe", "Task View"), At(130, 100, "notepad.exe") }, late,
            { Session(0, 230, 200, 0, "notepad.exe") } },
        { "ClosedSessionOf59IsDropped", { At(0, 59, "notepad.exe"), At(200, 100, "Code.exe") }, late,
            { Session(200, 300, 100, 0, "Code.exe") } },
        { "ActiveAndPassiveAddUp", { At(0, 100, "vlc.exe", "film", P), At(100, 50, "notepad.exe") }, late,
            { Session(0, 150, 50, 100, "vlc.exe") } },
        { "DominantPairWins", { At(0, 100, "notepad.exe"), At(100, 200, "Code.exe"), At(300, 150, "notepad.exe") },
            late, { Session(0, 450, 450, 0, "notepad.exe") } },
        { "TieGoesToTheFirstPair",
            { At(0, 300, "chrome.exe", "Cute cats - YouTube - Google Chrome"), At(300, 200, "Code.exe"),
                At(500, 300, "chrome.exe", "Docs at https://www.Rust-Lang.org/learn - Google Chrome") },
            late, { Session(0, 800, 800, 0, "chrome.exe", QStringLiteral("youtube.com")) } },
        { "BrowserBlankTabHasNoSite", { At(0, 100, "chrome.exe", "New Tab - Google Chrome") }, late,
            { Session(0, 100, 100, 0, "chrome.exe") } },
        { "CutToTheWindowStart", { At(-300, 400, "notepad.exe") }, late, { Session(0, 100, 100, 0, "notepad.exe") } },
        { "OverlappingPiecesKeepTheLatestEnd", { At(0, 300, "notepad.exe"), At(100, 60, "Code.exe") }, late,
            { Session(0, 300, 360, 0, "notepad.exe") } },
        { "EventsWalkedInStartOrder", { At(160, 100, "notepad.exe"), At(0, 100, "notepad.exe") }, late,
            { Session(0, 100, 100, 0, "notepad.exe"), Session(160, 260, 100, 0, "notepad.exe") } },
        { "TrailingShortAndRecentIsOpen", { At(1000, 30, "notepad.exe") }, kStart + 1050,
            { Session(1000, 1030, 30, 0, "notepad.exe", std::nullopt, true) } },
        { "TrailingAtTheGraceIsOpen", { At(1000, 30, "notepad.exe") }, kStart + 1120,
            { Session(1000, 1030, 30, 0, "notepad.exe", std::nullopt, true) } },
        { "TrailingShortAndStaleIsDropped", { At(1000, 30, "notepad.exe") }, kStart + 1121, {} },
        { "TrailingLongAndStaleIsClosed", { At(1000, 60, "notepad.exe") }, kStart + 2000,
            { Session(1000, 1060, 60, 0, "notepad.exe") } },
        { "TrailingCutAtNowIsOpen", { At(1000, 600, "notepad.exe") }, kStart + 1100,
            { Session(1000, 1100, 100, 0, "notepad.exe", std::nullopt, true) } },
        { "PastDayTrailingIsNeverOpen", { At(86'370, 30, "notepad.exe") }, kEnd + 10, {} },
        { "NothingCounted", { At(0, 600, "notepad.exe", "x", I), At(600, 600, "LockApp.exe") }, late, {} },
    };
    AttributionMemo memo(UsageRules::Of(std::make_shared<const QList<GuardGroup>>()));
    for (const Case& c : cases) {
        EXPECT_EQ(SessionBuilder::Build(c.events, kStart, kEnd, c.now, {}), c.expected) << c.name;
        // The day's count and longest, made from the events' facts without the sessions' apps.
        const SessionBuilder::Shape shape { .Count = static_cast<int>(c.expected.size()),
            .LongestSec = SessionTotals::Longest(c.expected) };
        EXPECT_EQ(SessionBuilder::ShapeOf(memo.OfEach(c.events), kStart, kEnd, c.now), shape) << c.name;
    }
}

TEST(SessionBuilderTest, RuleWebsitesNameSitesOfBrowsersOnly)
{
    const QStringList sites { QStringLiteral("intranet.org") };
    const std::vector<UseSession> got = SessionBuilder::Build(
        { At(0, 300, "chrome.exe", "Home - Intranet - Google Chrome"), At(300, 100, "notepad.exe", "Intranet") },
        kStart, kEnd, kStart + 20'000, sites);
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].Site, QStringLiteral("intranet.org"));
    EXPECT_EQ(SessionBuilder::OpenStretch::SiteOf(At(0, 1, "notepad.exe", "Home - Intranet - Google Chrome"), sites),
        std::nullopt);
}

TEST(SessionBuilderTest, LabelsAndTotals)
{
    const UseSession app = Session(0, 400, 300, 0, "notepad.exe");
    const UseSession site = Session(500, 1000, 200, 100, "chrome.exe", QStringLiteral("youtube.com"));
    EXPECT_EQ(app.Label(), QStringLiteral("Notepad"));
    EXPECT_EQ(site.Label(), QStringLiteral("youtube.com"));
    EXPECT_EQ(site.DurationSec(), 300) << "gaps inside do not count";
    EXPECT_EQ(app.StartUtc(), QDateTime::fromSecsSinceEpoch(kStart, QTimeZone::utc()));
    EXPECT_EQ(app.EndUtc().toSecsSinceEpoch(), kStart + 400);

    const UseSession odd = Session(0, 1, 301, 0, "a.exe");
    EXPECT_EQ(SessionTotals::Longest({ app, site, odd }), 301);
    EXPECT_EQ(SessionTotals::Average({ app, site, odd }), 300) << "901 / 3, remainder dropped";
    EXPECT_EQ(SessionTotals::Longest({}), 0);
    EXPECT_EQ(SessionTotals::Average({}), 0);
}

class SessionQueryTest : public HistoryFixture { };

TEST_F(SessionQueryTest, AnswersTheAskedDayAndTodayForNoneOrFutureDays)
{
    const QDate today(2024, 6, 12);
    const QDate yesterday = today.addDays(-1);
    Store({ Ev(LocalTs(yesterday, QTime(9, 0)), 600, "notepad.exe", "a"),
        Ev(LocalTs(yesterday, QTime(10, 0)), 1200, "Code.exe", "b"),
        Ev(LocalTs(today, QTime(9, 0)), 300, "Code.exe", "c") });
    ActivityEvent growing = Ev(LocalTs(today, QTime(11, 0)), 40, "notepad.exe", "d");
    Events().Open(growing);
    SetNow(today, QTime(11, 1)); // the growing stretch counts 20 s past its stored end
    SessionQuery query(Events(), Guards(), Clock());

    const SessionDayReport past = query.ForDay(yesterday);
    ASSERT_EQ(past.Count(), 2);
    EXPECT_EQ(past.LongestSec(), 1200);
    EXPECT_EQ(past.AverageSec(), 900);

    const SessionDayReport todays = query.ForDay(std::nullopt);
    ASSERT_EQ(todays.Count(), 2);
    EXPECT_EQ(todays.Sessions[1].DurationSec(), 60);
    EXPECT_TRUE(todays.Sessions[1].IsOpen);
    EXPECT_EQ(query.ForDay(today.addDays(3)).Sessions, todays.Sessions);

    const SessionDayReport empty = query.ForDay(today.addDays(-5));
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.LongestSec(), 0);
    EXPECT_EQ(empty.AverageSec(), 0);
}

} // namespace
} // namespace testing
} // namespace qv
