#include "core/history/HistoryFixture.h"
#include "reporting/UsageHistory.h"
#include "usage/UsageAttribution.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace qv::testing {
namespace {

// A generated month of use checked against plain sums over the stored events. The sums cut every event
// into whole UTC hours and ask Qt for each hour's local hour, which holds in a zone whose offsets are
// whole hours (Berlin); the month spans the night the clocks go back.
class UsageHistoryMonthTest : public HistoryFixture {
protected:
    using ItemHours = std::map<std::pair<int, QString>, std::array<int, 24>>; // (kind, name) -> hours

    struct Expected {
        std::array<ItemHours, 4> views; // by UsageFilter
        int total = 0;
        std::optional<std::pair<std::int64_t, std::int64_t>> span; // earliest start, latest end
        std::map<std::pair<int, QString>, std::set<std::int64_t>> allSeconds; // All view: item -> counted seconds
    };

    const QDate m_first { 2024, 10, 14 };
    const QDate m_today { 2024, 11, 12 };

    std::vector<ActivityEvent> Generate(std::uint32_t seed, std::int64_t end)
    {
        struct App {
            const char* app;
            std::vector<const char*> titles;
        };
        const std::vector<App> apps {
            { "chrome.exe",
                { "Cute cats - YouTube - Google Chrome", "New Tab - Google Chrome", "Inbox - Gmail - Google Chrome",
                    "Docs at https://www.Rust-Lang.org/learn - Google Chrome", "Q3 report - Work - Google Chrome" } },
            { "msedge.exe", { "Live - Twitch - Microsoft Edge", "Some article - Work - Microsoft Edge" } },
            { "Code.exe", { "main.cpp - project", "report.md - notes" } },
            { "notepad.exe", { "a.txt - Notepad", "report draft" } },
            { "vlc.exe", { "film.mkv" } },
            { "explorer.exe", { "Documents", "Program Manager", "" } },
            { "LockApp.exe", { "" } },
            { "winword.exe", { "Thesis.docx - Word" } },
        };
        std::mt19937 random(seed);
        const auto below = [&random](std::uint32_t n) { return static_cast<int>(random() % n); };
        std::vector<ActivityEvent> events;
        std::int64_t t = LocalTs(m_first, QTime(3, 17, 11));
        // Use right through the repeated hour of the night the clocks go back.
        const std::int64_t backNight = LocalTs(QDate(2024, 10, 27), QTime(0, 0));
        bool backNightUsed = false;
        while (t < end) {
            if (!backNightUsed && t >= backNight - 600) {
                backNightUsed = true;
                events.push_back(Ev(t, 4 * 3600 + 123, "winword.exe", "Thesis.docx - Word"));
                t += events.back().DurationSec;
                continue;
            }
            const int roll = below(100);
            if (roll < 3) {
                t += 3600 + below(6 * 3600); // a night or an outing
            } else if (roll < 40) {
                t += below(120); // a short gap, around the 60 and 90 second marks
            }
            const App& app = apps[static_cast<std::size_t>(below(static_cast<std::uint32_t>(apps.size())))];
            const int stateRoll = below(10);
            const ActivityState state = stateRoll < 7 ? ActivityState::Active
                                                      : (stateRoll < 8 ? ActivityState::Passive : ActivityState::Idle);
            const int length = 1 + below(roll < 10 ? 4000 : 900);
            events.push_back(Ev(t, length, app.app,
                app.titles[static_cast<std::size_t>(below(static_cast<std::uint32_t>(app.titles.size())))], state));
            t += length;
        }
        return events;
    }

    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
    {
        return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
    }

    int LocalHourOfUtcHour(std::int64_t utcHour)
    {
        const auto found = m_hourCache.find(utcHour);
        if (found != m_hourCache.end()) {
            return found->second;
        }
        const int hour = QDateTime::fromSecsSinceEpoch(utcHour * 3600, Berlin()).time().hour();
        m_hourCache.emplace(utcHour, hour);
        return hour;
    }

    static TimeSpan WallSinceMidnight(QDate day, std::int64_t moment)
    {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(moment, Berlin());
        return std::chrono::seconds(day.daysTo(local.date()) * 86400 + local.time().msecsSinceStartOfDay() / 1000);
    }

    Expected Sum(const std::vector<ActivityEvent>& events, QDate day, std::int64_t limit, const UsageRules& rules,
        bool withSeconds)
    {
        Expected expected;
        const std::int64_t from = LocalTs(day, QTime(5, 0));
        const std::int64_t to = std::min(LocalTs(day.addDays(1), QTime(5, 0)), limit);
        for (const ActivityEvent& e : events) {
            const std::int64_t start = std::max(e.StartTs, from);
            const std::int64_t end = std::min(e.StartTs + e.DurationSec, to);
            const std::optional<UsageAttribution> attribution = UsageAttribution::Of(e, rules);
            if (end <= start || !attribution) {
                continue;
            }
            expected.total += static_cast<int>(end - start);
            expected.span = expected.span
                ? std::pair(std::min(expected.span->first, start), std::max(expected.span->second, end))
                : std::pair(start, end);
            for (int view = 0; view < 4; ++view) {
                const std::optional<UsageItem> item
                    = UsageAttribution::In(*attribution, static_cast<UsageFilter>(view));
                if (!item) {
                    continue;
                }
                std::array<int, 24>& hours = expected.views[static_cast<std::size_t>(view)]
                                                 .try_emplace({ static_cast<int>(item->Kind), item->Name })
                                                 .first->second;
                for (std::int64_t k = FloorDiv(start, 3600); k * 3600 < end; ++k) {
                    const std::int64_t piece = std::min(end, (k + 1) * 3600) - std::max(start, k * 3600);
                    hours[static_cast<std::size_t>(LocalHourOfUtcHour(k))] += static_cast<int>(piece);
                }
                if (view == 0 && withSeconds) {
                    auto& seconds = expected.allSeconds[{ static_cast<int>(item->Kind), item->Name }];
                    for (std::int64_t s = start; s < end; ++s) {
                        seconds.insert(s);
                    }
                }
            }
        }
        return expected;
    }

    static ItemHours HoursOf(const UsageSlice& slice)
    {
        ItemHours hours;
        for (const auto& [item, counters] : slice.Hours()) {
            hours[{ static_cast<int>(item.Kind), item.Name }] = counters;
        }
        return hours;
    }

    static int SecondsBefore(
        const std::map<std::pair<int, QString>, std::set<std::int64_t>>& seconds, std::int64_t moment)
    {
        int count = 0;
        for (const auto& [item, set] : seconds) {
            count += static_cast<int>(std::distance(set.begin(), set.lower_bound(moment)));
        }
        return count;
    }

private:
    std::map<std::int64_t, int> m_hourCache;
};

TEST_F(UsageHistoryMonthTest, AnswersMatchSumsOverTheStoredEvents)
{
    GuardGroup group;
    group.Name = QStringLiteral("focus");
    group.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("Code.exe") },
        GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("YouTube") },
        GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("report") } };
    Guards().SaveGroup(group);
    const UsageRules rules { .Sites = std::make_shared<const QStringList>(Guards().RuleWebsites()),
        .Matcher = std::make_shared<const GroupMatcher>(Guards().GetGroups()) };

    const std::int64_t lastStart = LocalTs(m_today, QTime(15, 0));
    std::vector<ActivityEvent> events = Generate(20241112, lastStart);
    Store(events);
    // The stretch the tracker is still extending, 12 s behind the clock.
    ActivityEvent growing
        = Ev(events.back().StartTs + events.back().DurationSec, 300, "Code.exe", "main.cpp - project");
    Events().Open(growing);
    const std::int64_t now = growing.StartTs + 312;
    SetNow(now);
    std::vector<ActivityEvent> carried = events;
    carried.push_back(growing.WithDuration(312));
    events.push_back(growing);

    UsageHistory history(Events(), Guards(), Clock());
    EXPECT_EQ(history.FirstDay(), m_first.addDays(-1));
    const auto days = history.Days(m_first, m_today);
    ASSERT_EQ(days.size(), static_cast<std::size_t>(m_first.daysTo(m_today) + 1));

    std::mt19937 random(7);
    for (const auto& built : days) {
        const QDate day = built->Day();
        const bool isToday = day == m_today;
        const Expected expected = Sum(isToday ? carried : events, day, now, rules, true);
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(built->TotalSec(), expected.total);
        EXPECT_EQ(history.TotalSec(day), expected.total);
        for (int view = 0; view < 4; ++view) {
            EXPECT_EQ(
                HoursOf(built->Slice(static_cast<UsageFilter>(view))), expected.views[static_cast<std::size_t>(view)])
                << "view " << view;
        }
        ASSERT_EQ(built->Span().has_value(), expected.span.has_value());
        if (expected.span) {
            EXPECT_EQ(built->Span()->First, WallSinceMidnight(day, expected.span->first));
            EXPECT_EQ(built->Span()->Last, WallSinceMidnight(day, expected.span->second));
        }

        // Seconds before moments of the day; today's growing stretch is not carried on here.
        const Expected uncarried = isToday ? Sum(events, day, now, rules, true) : expected;
        const std::int64_t from = LocalTs(day, QTime(5, 0));
        for (int i = 0; i < 4; ++i) {
            const std::int64_t moment = from + static_cast<std::int64_t>(random() % 90'000);
            EXPECT_EQ(history.SecondsBefore(day, moment), SecondsBefore(uncarried.allSeconds, moment)) << moment;
        }

        // Every counted second of an item lies in one of its blocks; its blocks are more than 90 s apart
        // and start and end on counted seconds.
        std::map<std::pair<int, QString>, std::vector<UsageBlock>> blocksOf;
        for (const UsageBlock& block : history.Timeline(day, UsageFilter::All)) {
            blocksOf[{ static_cast<int>(block.Item.Kind), block.Item.Name }].push_back(block);
        }
        ASSERT_EQ(blocksOf.size(), expected.allSeconds.size());
        for (const auto& [item, seconds] : expected.allSeconds) {
            const std::vector<UsageBlock>& blocks = blocksOf[item];
            std::size_t covered = 0;
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                EXPECT_TRUE(seconds.contains(blocks[b].StartTs)) << item.second.toStdString();
                EXPECT_TRUE(seconds.contains(blocks[b].EndTs - 1)) << item.second.toStdString();
                if (b > 0) {
                    EXPECT_GT(blocks[b].StartTs - blocks[b - 1].EndTs, 90) << item.second.toStdString();
                }
                covered += static_cast<std::size_t>(
                    std::distance(seconds.lower_bound(blocks[b].StartTs), seconds.lower_bound(blocks[b].EndTs)));
            }
            EXPECT_EQ(covered, seconds.size()) << item.second.toStdString();
        }
    }

    // Asked again one day at a time, from the cache, the answers stay the same.
    for (const auto& built : days) {
        const auto again = history.Days(built->Day(), built->Day());
        EXPECT_EQ(again[0]->TotalSec(), built->TotalSec());
        EXPECT_EQ(HoursOf(again[0]->Slice(UsageFilter::RuleApps)), HoursOf(built->Slice(UsageFilter::RuleApps)));
        EXPECT_EQ(again[0]->SessionCount(), built->SessionCount());
    }

    // Read alone by a history of its own, each day (the repeated hour's among them) comes out as in the
    // month's read.
    for (const auto& built : days) {
        SCOPED_TRACE(built->Day().toString(Qt::ISODate).toStdString());
        UsageHistory alone(Events(), Guards(), Clock());
        const auto own = alone.Days(built->Day(), built->Day());
        ASSERT_EQ(own.size(), 1U);
        EXPECT_EQ(own[0]->TotalSec(), built->TotalSec());
        for (int view = 0; view < 4; ++view) {
            EXPECT_EQ(HoursOf(own[0]->Slice(static_cast<UsageFilter>(view))),
                HoursOf(built->Slice(static_cast<UsageFilter>(view))))
                << "view " << view;
        }
        EXPECT_EQ(own[0]->SessionCount(), built->SessionCount());
        EXPECT_EQ(own[0]->LongestSessionSec(), built->LongestSessionSec());
        EXPECT_EQ(own[0]->Span().has_value(), built->Span().has_value());
        if (own[0]->Span() && built->Span()) {
            EXPECT_EQ(own[0]->Span()->First, built->Span()->First);
            EXPECT_EQ(own[0]->Span()->Last, built->Span()->Last);
        }
    }
}

} // namespace
} // namespace qv::testing
