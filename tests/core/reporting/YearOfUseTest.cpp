// A generated year of stored use in Europe/Berlin (both clock changes, stretches across 05:00 and
// midnight, idle time, system apps, browsers with and without sites, one rule), against which every
// report is checked with sums worked out here the slow way, straight from the stored events.

#include "core/reporting/ReportsFixture.h"
#include "guard/GroupMatcher.h"
#include "guard/GuardGroup.h"
#include "matching/KnownBrowsers.h"
#include "reporting/ComputerUsageQuery.h"
#include "reporting/DailyUsageBreakdown.h"
#include "reporting/Format.h"
#include "reporting/UsageHistory.h"
#include "reporting/UsageRanking.h"
#include "usage/UsageAttribution.h"
#include "usage/UsageClassifier.h"

#include <QHash>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace qv::testing {
namespace {

constexpr std::array<UsageFilter, 4> kViews { UsageFilter::All, UsageFilter::Websites, UsageFilter::Apps,
    UsageFilter::RuleApps };
const QDate kFirst(2023, 10, 23); // a Monday
const QDate kToday(2024, 10, 30); // a Wednesday, three days after the autumn change
const QTime kNow(15, 20, 17);

// One usage day worked out from the raw events.
struct Expected {
    std::map<UsageFilter, UsageTotals::SecondsMap> Items;
    std::map<UsageFilter, UsageSlice::HoursMap> Hours;
    int Total = 0;
    std::optional<UseSpan> Span;
};

std::vector<ActivityEvent> Generate()
{
    const std::vector<std::pair<const char*, std::vector<const char*>>> apps {
        { "chrome.exe",
            { "Inbox - mail.example.com - Google Chrome", "github.com", "New Tab", "", "Plan - Site 5 - Google Chrome",
                "Watch later - YouTube - Google Chrome" } },
        { "Chrome.exe", { "Issues - github.com - Google Chrome", "Weather" } },
        { "msedge.exe", { "Inbox - mail.example.com - Microsoft Edge", "news.example.org" } },
        { "notepad.exe", { "notes.txt - Notepad", "Document 12 - Notepad" } },
        { "Code.exe", { "main.cpp - project - Visual Studio Code" } },
        { "WINWORD.EXE", { "Report.docx - Word" } },
        { "zoom.exe", { "Zoom Meeting" } },
        { "LockApp.exe", { "" } },
        { "explorer.exe", { "Program Manager", "Downloads" } },
    };
    std::mt19937 random(12);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::vector<ActivityEvent> events;
    std::int64_t t = LocalTs(kFirst, QTime(7, 13, 5));
    const std::int64_t stop = LocalTs(kToday, QTime(16, 0)); // stored stretches run on past now
    while (t < stop) {
        const auto& [app, titles] = apps[static_cast<std::size_t>(pick(0, static_cast<int>(apps.size()) - 1))];
        const int roll = pick(0, 99);
        const int seconds = roll < 5 ? pick(3600, 4 * 3600) : roll < 60 ? pick(5, 300) : pick(300, 2400);
        const int stateRoll = pick(0, 19);
        const ActivityState state = stateRoll < 3 ? ActivityState::Idle
            : stateRoll < 5                       ? ActivityState::Passive
                                                  : ActivityState::Active;
        events.push_back(
            Ev(t, seconds, app, titles[static_cast<std::size_t>(pick(0, static_cast<int>(titles.size()) - 1))], state));
        const int gapRoll = pick(0, 99);
        t += seconds + (gapRoll < 60 ? 0 : gapRoll < 95 ? pick(1, 600) : pick(3600, 8 * 3600));
    }
    return events;
}

class YearOfUseTest : public HistoryFixture {
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        SetNow(kToday, kNow);
        GuardGroup group;
        group.Name = QStringLiteral("focus");
        group.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("zoom.exe") },
            GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("mail.example.com") } };
        Guards().SaveGroup(group);
        m_events = Generate();
        Store(m_events);
        m_rules = UsageRules { .Sites = std::make_shared<const QStringList>(Guards().RuleWebsites()),
            .Matcher = std::make_shared<const GroupMatcher>(Guards().GetGroups()) };
        m_now = LocalTs(kToday, kNow);
    }

    // The day's figures, summed second by second over the clipped pieces of every stored event.
    Expected Brute(QDate day) const
    {
        const std::int64_t from = QDateTime(day, QTime(5, 0), Berlin()).toSecsSinceEpoch();
        const std::int64_t to
            = std::min<std::int64_t>(QDateTime(day.addDays(1), QTime(5, 0), Berlin()).toSecsSinceEpoch(), m_now);
        Expected expected;
        std::optional<std::int64_t> first;
        std::optional<std::int64_t> last;
        for (const ActivityEvent& e : m_events) {
            const std::int64_t start = std::max(e.StartTs, from);
            const std::int64_t end = std::min(e.StartTs + e.DurationSec, to);
            if (end <= start) {
                continue;
            }
            const std::optional<UsageAttribution> attribution = UsageAttribution::Of(e, m_rules);
            if (!attribution) {
                continue;
            }
            expected.Total += static_cast<int>(end - start);
            first = std::min(first.value_or(start), start);
            last = std::max(last.value_or(end), end);
            for (const UsageFilter view : kViews) {
                if (const std::optional<UsageItem> item = UsageAttribution::In(*attribution, view)) {
                    expected.Items[view][*item] += static_cast<int>(end - start);
                    UsageSlice::HourCounters& hours = expected.Hours[view][*item];
                    for (std::int64_t s = start; s < end;) {
                        const QTime local = QDateTime::fromSecsSinceEpoch(s, Berlin()).time();
                        const std::int64_t next
                            = std::min<std::int64_t>(end, s + 3600 - local.minute() * 60 - local.second());
                        hours[static_cast<std::size_t>(local.hour())] += static_cast<int>(next - s);
                        s = next;
                    }
                }
            }
        }
        if (first) {
            const auto clock = [day](std::int64_t moment) {
                const QDateTime local = QDateTime::fromSecsSinceEpoch(moment, Berlin());
                return std::chrono::seconds(
                    day.daysTo(local.date()) * 86400 + local.time().msecsSinceStartOfDay() / 1000);
            };
            expected.Span = UseSpan { .First = clock(*first), .Last = clock(*last) };
        }
        return expected;
    }

    // The expected ranking of the day: the sorted items cut as the day ranking cuts.
    static RankedUsage ExpectedBars(const UsageTotals::SecondsMap& items)
    {
        std::vector<ItemSeconds> sorted;
        std::int64_t whole = 0;
        for (const auto& [item, seconds] : items) {
            sorted.push_back(Is(item, seconds));
            whole += seconds;
        }
        std::sort(sorted.begin(), sorted.end(), [](const ItemSeconds& a, const ItemSeconds& b) {
            return a.Seconds != b.Seconds ? a.Seconds > b.Seconds : UsageRanking::OrdinalLess(a.Item.Name, b.Item.Name);
        });
        std::size_t named = 0;
        std::int64_t running = 0;
        while (named < sorted.size() && named < 10 && (named < 5 || running < 0.9 * static_cast<double>(whole))) {
            running += sorted[named++].Seconds;
        }
        if (named < 10 && sorted.size() - named == 1) {
            ++named;
        }
        RankedUsage ranked;
        ranked.Named.assign(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(named));
        for (std::size_t i = named; i < sorted.size(); ++i) {
            ranked.OtherSec += sorted[i].Seconds;
            ++ranked.OtherCount;
        }
        return ranked;
    }

    std::vector<ActivityEvent> m_events;
    UsageRules m_rules;
    std::int64_t m_now = 0;
};

TEST_F(YearOfUseTest, EveryDayReportEqualsTheSumsOverTheStoredEvents)
{
    UsageHistory history(Events(), Guards(), Clock());
    ComputerUsageQuery query(history);
    int daysWithUse = 0;
    for (QDate day = kFirst; day <= kToday; day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const Expected expected = Brute(day);
        daysWithUse += expected.Total > 0 ? 1 : 0;
        for (const UsageFilter view : kViews) {
            const DayUsageReport report = query.Day(day, view);
            ASSERT_EQ(report.Summary.TotalSec, expected.Total);
            const auto items = expected.Items.find(view);
            const UsageTotals::SecondsMap none;
            const UsageTotals::SecondsMap& viewItems = items != expected.Items.end() ? items->second : none;
            EXPECT_EQ(report.Bars, ExpectedBars(viewItems)) << static_cast<int>(view);
            // Each timeline row holds only its own item's blocks, and the rows cover the view's items.
            for (const TimelineRow& row : report.Timeline) {
                for (const UsageBlock& block : row.Blocks) {
                    EXPECT_TRUE(viewItems.contains(block.Item));
                    if (row.Item) {
                        EXPECT_EQ(block.Item, *row.Item);
                    }
                }
            }
            if (view == UsageFilter::All) {
                EXPECT_EQ(report.Summary.TopApp,
                    UsageSummary::Top(
                        expected.Items.count(UsageFilter::Apps) ? expected.Items.at(UsageFilter::Apps) : none));
                EXPECT_EQ(report.Summary.Span, expected.Span);
                EXPECT_EQ(report.PreviousSec.has_value(), day > kFirst);
            }
        }
        // The hour counters of every view.
        const std::shared_ptr<const UsageDay> usage = history.Days(day, day).front();
        for (const UsageFilter view : kViews) {
            const auto hours = expected.Hours.find(view);
            const UsageSlice::HoursMap& expectedHours
                = hours != expected.Hours.end() ? hours->second : UsageSlice::HoursMap();
            EXPECT_EQ(usage->Slice(view).Hours(), expectedHours) << static_cast<int>(view);
        }
    }
    EXPECT_GT(daysWithUse, 350);
}

TEST_F(YearOfUseTest, EveryWeekMonthAndAllTimeReportEqualsTheSumsOverTheStoredEvents)
{
    UsageHistory history(Events(), Guards(), Clock());
    ComputerUsageQuery query(history);
    std::map<QDate, Expected> brute;
    for (QDate day = kFirst; day <= kToday; day = day.addDays(1)) {
        brute.emplace(day, Brute(day));
    }
    // The daily average of the passed days of a range, today left out unless alone.
    const auto average = [&brute](QDate start, QDate end) -> std::optional<int> {
        std::int64_t sum = 0;
        int count = 0;
        for (QDate day = std::max(start, kFirst); day <= std::min(end, kToday.addDays(-1)); day = day.addDays(1)) {
            sum += brute.at(day).Total;
            ++count;
        }
        if (count == 0 && start <= kToday && kToday <= end) {
            return brute.at(kToday).Total;
        }
        return count > 0 ? std::optional<int>(static_cast<int>(sum / count)) : std::nullopt;
    };
    const auto check = [&](const PeriodUsageReport& report, UsageFilter view) {
        SCOPED_TRACE(report.Range.toString().toStdString());
        UsageTotals::SecondsMap totals;
        int total = 0;
        for (QDate day = report.Range.Start; day <= std::min(report.Range.End, kToday); day = day.addDays(1)) {
            if (const auto found = brute.find(day); found != brute.end()) {
                total += found->second.Total;
                if (found->second.Items.contains(view)) {
                    for (const auto& [item, seconds] : found->second.Items.at(view)) {
                        totals[item] += seconds;
                    }
                }
            }
        }
        EXPECT_EQ(report.Summary.TotalSec, total);
        EXPECT_EQ(report.Legend, UsageRanking::Split(UsageRanking::Sorted(totals), 15));
        EXPECT_EQ(report.DailyAverageSec, average(report.Range.Start, report.Range.End).value_or(0));
        // Each column: the legend's items (and the rest) averaged over the column's recorded days.
        for (const PeriodColumn& column : report.Columns) {
            UsageTotals::SecondsMap columnTotals;
            int days = 0;
            for (QDate day = std::max(column.Start, kFirst); day <= std::min(column.End, kToday);
                 day = day.addDays(1)) {
                ++days;
                if (brute.at(day).Items.contains(view)) {
                    for (const auto& [item, seconds] : brute.at(day).Items.at(view)) {
                        columnTotals[item] += seconds;
                    }
                }
            }
            days = std::max(days, 1);
            int other = 0;
            for (const auto& [item, seconds] : columnTotals) {
                const bool named = std::any_of(report.Legend.Named.begin(), report.Legend.Named.end(),
                    [&item](const ItemSeconds& entry) { return entry.Item == item; });
                other += named ? 0 : seconds;
            }
            ASSERT_EQ(column.Segments.size(), report.Legend.Named.size());
            for (std::size_t i = 0; i < column.Segments.size(); ++i) {
                EXPECT_EQ(column.Segments[i],
                    Is(report.Legend.Named[i].Item, columnTotals[report.Legend.Named[i].Item] / days));
            }
            EXPECT_EQ(column.OtherSec, other / days);
        }
    };

    for (QDate monday = kFirst; monday <= kToday; monday = monday.addDays(7)) {
        const PeriodUsageReport week
            = query.Period(UsagePeriod::Week, monday.addDays(3), UsageFilter::All, std::nullopt);
        ASSERT_EQ(week.Columns.size(), 7U);
        check(week, UsageFilter::All);
        if (monday > kFirst) {
            EXPECT_EQ(week.PreviousAverageSec, average(monday.addDays(-7), monday.addDays(-1)));
        }
    }
    for (QDate month(kFirst.year(), kFirst.month(), 1); month <= kToday; month = month.addMonths(1)) {
        check(query.Period(UsagePeriod::Month, month, UsageFilter::Websites, std::nullopt), UsageFilter::Websites);
    }
    const PeriodUsageReport all = query.Period(UsagePeriod::AllTime, std::nullopt, UsageFilter::Apps, std::nullopt);
    EXPECT_EQ(all.Columns.size(), 13U);
    check(all, UsageFilter::Apps);

    // The trend: each day's total, and each week's daily average.
    const TrendReport trend = query.Trend();
    ASSERT_EQ(trend.Weeks.size(), 4U);
    for (const TrendWeek& week : trend.Weeks) {
        EXPECT_EQ(week.AverageSec, average(week.Start, week.Start.addDays(6)));
        for (const TrendDay& day : week.Days) {
            EXPECT_EQ(day.Seconds, day.Date <= kToday ? brute.at(day.Date).Total : 0);
        }
    }
}

TEST_F(YearOfUseTest, EveryDailyBreakdownEqualsTheSumsOverTheStoredEvents)
{
    DailyUsageBreakdown breakdown(Events(), Guards(), Clock());
    const QStringList sites = Guards().RuleWebsites();
    for (QDate day = kFirst; day <= kToday; day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const std::int64_t from = LocalTs(day, QTime(5, 0));
        const std::int64_t to = std::min(LocalTs(day.addDays(1), QTime(5, 0)), m_now);
        std::vector<std::pair<AppUsageRow, int>> apps;
        std::vector<std::pair<AppUsageRow, int>> siteRows;
        const auto add = [](std::vector<std::pair<AppUsageRow, int>>& rows, const AppUsageRow& row, int seconds,
                             const auto& same) {
            const auto found
                = std::find_if(rows.begin(), rows.end(), [&](const auto& entry) { return same(entry.first); });
            if (found != rows.end()) {
                found->second += seconds;
            } else {
                rows.emplace_back(row, seconds);
            }
        };
        for (const ActivityEvent& e : m_events) {
            const std::int64_t start = std::max(e.StartTs, from);
            const std::int64_t end = std::min(e.StartTs + e.DurationSec, to);
            if (end <= start || e.State == ActivityState::Idle || UsageClassifier::IsSystemApp(e.App, e.Title)) {
                continue;
            }
            const int seconds = static_cast<int>(end - start);
            add(apps, AppUsageRow { .App = e.App, .Site = std::nullopt }, seconds,
                [&e](const AppUsageRow& row) { return row.App.compare(e.App, Qt::CaseInsensitive) == 0; });
            if (KnownBrowsers::Contains(e.App)) {
                if (const std::optional<QString> site = UsageClassifier::SiteFromTitle(e.Title, &sites)) {
                    const AppUsageRow row { .App = Format::FriendlyApp(e.App), .Site = site };
                    add(siteRows, row, seconds, [&row](const AppUsageRow& other) { return other == row; });
                }
            }
        }
        const auto ranked = [](std::vector<std::pair<AppUsageRow, int>> rows, std::size_t limit) {
            std::stable_sort(
                rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
            std::vector<AppUsageRow> result;
            for (std::size_t i = 0; i < rows.size() && i < limit; ++i) {
                result.push_back(rows[i].first);
            }
            return result;
        };
        const DailyUsage all = breakdown.ForDay(day, 0);
        EXPECT_EQ(all.Apps, ranked(apps, apps.size()));
        EXPECT_EQ(all.Sites, ranked(siteRows, siteRows.size()));
        const DailyUsage cut = breakdown.ForDay(day, 3);
        EXPECT_EQ(cut.Apps, ranked(apps, 3));
        EXPECT_EQ(cut.Sites, ranked(siteRows, 3));
    }
}

} // namespace
} // namespace qv::testing
