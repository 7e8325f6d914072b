#include "reporting/UsageTimeline.h"

#include "core/history/HistoryFixture.h"
#include "usage/UsageRules.h"

#include <gtest/gtest.h>
#include <thread>

namespace qv::testing {
namespace {

const QDate kDay(2024, 6, 12);

std::int64_t T(int hour, int minute, int second = 0)
{
    const QDate date = hour < 5 ? kDay.addDays(1) : kDay;
    return LocalTs(date, QTime(hour, minute, second));
}

DayWindow Window(std::int64_t now)
{
    return DayWindow { .Day = kDay, .StartTs = T(5, 0), .EndTs = T(4, 59, 59) + 1, .NowTs = now, .Zone = Berlin() };
}

UsageItem App(const char* name)
{
    return UsageItem { .Kind = UsageKind::App, .Name = QString::fromUtf8(name) };
}

UsageItem Site(const char* name)
{
    return UsageItem { .Kind = UsageKind::Website, .Name = QString::fromUtf8(name) };
}

UsageBlock Block(UsageItem item, std::int64_t start, std::int64_t end)
{
    return UsageBlock { .Item = std::move(item), .StartTs = start, .EndTs = end };
}

UsageStretch Stretch(const UsageItem& app, const UsageItem& specific, std::int64_t start, std::int64_t end)
{
    return UsageStretch { .Attribution
        = UsageAttribution { .App = app, .Specific = specific, .Cover = RuleCover::None },
        .StartTs = start,
        .EndTs = end };
}

TEST(UsageTimelineTest, CountedCutsToTheDayAndNowAndKeepsOnlyUse)
{
    struct Case {
        const char* name;
        ActivityEvent event;
        std::int64_t now;
        std::optional<std::pair<std::int64_t, std::int64_t>> piece;
    };
    const std::int64_t late = T(23, 0);
    const Case cases[] = {
        { "Inside", Ev(T(9, 0), 600, "notepad.exe"), late, std::pair(T(9, 0), T(9, 10)) },
        { "StartsBeforeTheDay", Ev(T(4, 50) - 86400, 1200, "notepad.exe"), late, std::pair(T(5, 0), T(5, 10)) },
        { "RunsPastNow", Ev(T(9, 0), 600, "notepad.exe"), T(9, 4), std::pair(T(9, 0), T(9, 4)) },
        { "WhollyAfterNow", Ev(T(9, 5), 600, "notepad.exe"), T(9, 4), std::nullopt },
        { "StartsAtNow", Ev(T(9, 4), 600, "notepad.exe"), T(9, 4), std::nullopt },
        { "RunsPastTheDayEnd", Ev(T(4, 50), 1200, "notepad.exe"), T(8, 0) + 86400,
            std::pair(T(4, 50), T(5, 0) + 86400) },
        { "WhollyBeforeTheDay", Ev(T(4, 0) - 86400, 600, "notepad.exe"), late, std::nullopt },
        { "EmptyEvent", Ev(T(9, 0), 0, "notepad.exe"), late, std::nullopt },
        { "Passive", Ev(T(9, 0), 60, "vlc.exe", "film", ActivityState::Passive), late, std::pair(T(9, 0), T(9, 1)) },
        { "Idle", Ev(T(9, 0), 600, "notepad.exe", "", ActivityState::Idle), late, std::nullopt },
        { "SystemApp", Ev(T(9, 0), 600, "LockApp.exe"), late, std::nullopt },
        { "Desktop", Ev(T(9, 0), 600, "explorer.exe", "Program Manager"), late, std::nullopt },
    };
    for (const Case& c : cases) {
        const std::vector<ActivityEvent> events { c.event };
        const DayWindow window = Window(c.now);
        const std::vector<UsageStretch> got = UsageTimeline::Counted(events, window, *UsageRules::Empty()).ToList();
        if (!c.piece) {
            EXPECT_TRUE(got.empty()) << c.name;
            EXPECT_EQ(UsageTimeline::CountedTotal(events, window), 0) << c.name;
            continue;
        }
        ASSERT_EQ(got.size(), 1U) << c.name;
        EXPECT_EQ(got[0].StartTs, c.piece->first) << c.name;
        EXPECT_EQ(got[0].EndTs, c.piece->second) << c.name;
        EXPECT_EQ(got[0].Attribution, *UsageAttribution::Of(c.event, *UsageRules::Empty())) << c.name;
        EXPECT_EQ(UsageTimeline::CountedTotal(events, window), got[0].Seconds()) << c.name;
    }
}

TEST(UsageTimelineTest, CountedKeepsEventOrderAndCanBeWalkedAgain)
{
    const std::vector<ActivityEvent> events { Ev(T(9, 0), 60, "notepad.exe"), Ev(T(9, 1), 60, "LockApp.exe"),
        Ev(T(8, 0), 60, "Code.exe"), Ev(T(9, 2), 60, "chrome.exe", "Cute cats - YouTube - Google Chrome") };
    const DayWindow window = Window(T(23, 0));
    const CountedStretches counted = UsageTimeline::Counted(events, window, *UsageRules::Empty());
    const std::vector<UsageStretch> first = counted.ToList();
    ASSERT_EQ(first.size(), 3U);
    EXPECT_EQ(first[0].Attribution.App, App("Notepad"));
    EXPECT_EQ(first[1].Attribution.App, App("VS Code")) << "the order of the events, not of the starts";
    EXPECT_EQ(first[2].Attribution.Specific, Site("youtube.com"));

    std::vector<UsageStretch> other;
    std::thread walker([&] { other = counted.ToList(); });
    walker.join();
    EXPECT_EQ(counted.ToList(), first);
    EXPECT_EQ(other, first);
    EXPECT_EQ(UsageTimeline::CountedTotal(events, window), 180);
}

TEST(UsageTimelineTest, MergedJoinsEachItemsBlocksAtMostNinetySecondsApart)
{
    const UsageItem chrome = App("Chrome");
    const UsageItem yt = Site("youtube.com");
    const UsageItem code = App("VS Code");
    const std::int64_t t = T(9, 0);
    struct Case {
        const char* name;
        std::vector<UsageStretch> stretches;
        UsageFilter filter;
        std::vector<UsageBlock> expected;
    };
    const Case cases[] = {
        { "NinetyApartJoin", { Stretch(chrome, yt, t, t + 60), Stretch(chrome, yt, t + 150, t + 200) },
            UsageFilter::All, { Block(yt, t, t + 200) } },
        { "NinetyOneApartStayTwo", { Stretch(chrome, yt, t, t + 60), Stretch(chrome, yt, t + 151, t + 200) },
            UsageFilter::All, { Block(yt, t, t + 60), Block(yt, t + 151, t + 200) } },
        { "OverlapKeepsTheLaterEnd", { Stretch(code, code, t, t + 600), Stretch(code, code, t + 100, t + 200) },
            UsageFilter::All, { Block(code, t, t + 600) } },
        { "OtherItemsBetweenDoNotStopAJoin",
            { Stretch(code, code, t, t + 60), Stretch(chrome, yt, t + 60, t + 120),
                Stretch(code, code, t + 120, t + 180) },
            UsageFilter::All, { Block(code, t, t + 180), Block(yt, t + 60, t + 120) } },
        { "SortedByStart", { Stretch(code, code, t + 500, t + 560), Stretch(chrome, yt, t, t + 60) }, UsageFilter::All,
            { Block(yt, t, t + 60), Block(code, t + 500, t + 560) } },
        { "EqualStartsKeepInputOrder", { Stretch(code, code, t, t + 60), Stretch(chrome, yt, t, t + 30) },
            UsageFilter::All, { Block(code, t, t + 60), Block(yt, t, t + 30) } },
        { "ViewDropsAndRenames", { Stretch(code, code, t, t + 60), Stretch(chrome, yt, t + 60, t + 90) },
            UsageFilter::Apps, { Block(code, t, t + 60), Block(chrome, t + 60, t + 90) } },
        { "WebsitesViewLeavesAppsOut", { Stretch(code, code, t, t + 60), Stretch(chrome, yt, t + 60, t + 90) },
            UsageFilter::Websites, { Block(yt, t + 60, t + 90) } },
        { "Nothing", {}, UsageFilter::All, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsageTimeline::Merged(c.stretches, c.filter), c.expected) << c.name;
    }
}

TEST(UsageTimelineTest, MergedOverTheLazySequenceMatchesTheList)
{
    const std::vector<ActivityEvent> events { Ev(T(9, 0), 60, "notepad.exe"), Ev(T(9, 2), 60, "notepad.exe"),
        Ev(T(9, 10), 60, "notepad.exe") };
    const DayWindow window = Window(T(23, 0));
    const CountedStretches counted = UsageTimeline::Counted(events, window, *UsageRules::Empty());
    const std::vector<UsageBlock> merged = UsageTimeline::Merged(counted, UsageFilter::All);
    EXPECT_EQ(merged, UsageTimeline::Merged(counted.ToList(), UsageFilter::All));
    EXPECT_EQ(merged,
        (std::vector<UsageBlock> {
            Block(App("Notepad"), T(9, 0), T(9, 3)), Block(App("Notepad"), T(9, 10), T(9, 11)) }));
}

TEST(UsageTimelineTest, RunAroundWalksBothWaysWithinTheGap)
{
    const UsageItem yt = Site("youtube.com");
    const UsageItem code = App("VS Code");
    const std::int64_t t = T(9, 0);
    // youtube.com: a | 300 | b | 300 | c | 301 | d, with VS Code blocks between that do not matter.
    const UsageBlock a = Block(yt, t, t + 100);
    const UsageBlock b = Block(yt, t + 400, t + 500);
    const UsageBlock c = Block(yt, t + 800, t + 900);
    const UsageBlock d = Block(yt, t + 1201, t + 1300);
    const std::vector<UsageBlock> blocks { d, Block(code, t + 100, t + 400), b, a, c, Block(code, t + 950, t + 1000) };

    EXPECT_EQ(UsageTimeline::RunAround(blocks, b, 300), (std::vector<UsageBlock> { a, b, c }));
    EXPECT_EQ(UsageTimeline::RunAround(blocks, a, 300), (std::vector<UsageBlock> { a, b, c }));
    EXPECT_EQ(UsageTimeline::RunAround(blocks, d, 300), (std::vector<UsageBlock> { d }));
    EXPECT_EQ(UsageTimeline::RunAround(blocks, d, 301), (std::vector<UsageBlock> { a, b, c, d }));
    EXPECT_EQ(UsageTimeline::RunAround(blocks, b, 299), (std::vector<UsageBlock> { b }));
    const UsageBlock stranger = Block(yt, t + 400, t + 501);
    EXPECT_EQ(UsageTimeline::RunAround(blocks, stranger, 300), (std::vector<UsageBlock> { stranger }));
}

TEST(UsageTimelineTest, RecordsPrintTheirMembers)
{
    EXPECT_EQ(Block(App("Notepad"), 100, 160).toString(),
        QStringLiteral("UsageBlock { Item = UsageItem { Kind = App, Name = Notepad }, StartTs = 100, EndTs = 160, "
                       "Seconds = 60 }"));
    EXPECT_EQ(Stretch(App("Notepad"), App("Notepad"), 100, 130).toString(),
        QStringLiteral(
            "UsageStretch { Attribution = UsageAttribution { App = UsageItem { Kind = App, Name = Notepad }, "
            "Specific = UsageItem { Kind = App, Name = Notepad }, Cover = None }, StartTs = 100, "
            "EndTs = 130, Seconds = 30 }"));
    EXPECT_EQ(
        Stretch(App("Chrome"), Site("youtube.com"), 1, 2).In(UsageFilter::Websites), Block(Site("youtube.com"), 1, 2));
    EXPECT_EQ(Stretch(App("Notepad"), App("Notepad"), 1, 2).In(UsageFilter::Websites), std::nullopt);
}

} // namespace
} // namespace qv::testing
