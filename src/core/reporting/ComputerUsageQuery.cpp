#include "reporting/ComputerUsageQuery.h"

#include "common/IClock.h"
#include "common/TimeProviderExtensions.h"
#include "reporting/UsageHistory.h"
#include "reporting/UsageRanking.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace qv {

namespace {

// The period legend names this many items.
constexpr int kLegendCount = 15;
// The trend shows this week and the three before it.
constexpr int kTrendWeeks = 4;

} // namespace

ComputerUsageQuery::ColumnRules::ColumnRules(RankedUsage legend, std::optional<UsageItem> pick, UsageFilter filter)
    : Legend(std::move(legend))
    , Pick(std::move(pick))
    , Filter(filter)
{
    for (std::size_t place = 0; place < Legend.Named.size(); ++place) {
        Named.emplace(Legend.Named[place].Item, place);
    }
}

ComputerUsageQuery::ComputerUsageQuery(UsageHistory& history)
    : m_history(history)
{
}

QDate ComputerUsageQuery::Today() const
{
    return TimeProviderExtensions::Today(m_history.Clock());
}

UsageTotals::SecondsMap ComputerUsageQuery::Totals(const UsageTotals::DayList& days, UsageFilter filter, QDate today)
{
    // The days come in order: the finished ones first, then today and the days after it.
    const auto rest = std::find_if(days.begin(), days.end(),
        [today](const std::shared_ptr<const UsageDay>& day) { return !day || day->Day() >= today; });
    UsageTotals::SecondsMap totals = rest == days.begin()
        ? UsageTotals::SecondsMap()
        : m_totals.Sum(UsageTotals::DayList(days.begin(), rest), filter);
    for (auto day = rest; day != days.end(); ++day) {
        if (*day) {
            for (const UsageSlice::Entry& entry : (*day)->Slice(filter).Entries()) {
                totals[entry.Item] += entry.Seconds;
            }
        }
    }
    return totals;
}

ComputerUsageQuery::DayTotalList ComputerUsageQuery::DayTotals(QDate first, QDate last)
{
    const std::vector<int> totals = m_history.DayTotals(first, last);
    DayTotalList days;
    days.reserve(totals.size());
    QDate day = first;
    for (const int total : totals) {
        days.emplace_back(day, total);
        day = day.addDays(1);
    }
    return days;
}

UsageSummary ComputerUsageQuery::Summary(const UsageTotals::DayList& days, QDate today)
{
    return UsageSummary::Of(
        days, today, Totals(days, UsageFilter::Apps, today), Totals(days, UsageFilter::Websites, today));
}

// ---- the day ------------------------------------------------------------------------------------------

DayUsageReport ComputerUsageQuery::Day(std::optional<QDate> day, UsageFilter filter)
{
    const QDate today = Today();
    const QDate asked = day && day->isValid() && *day < today ? *day : today;
    const std::optional<QDate> firstDay = m_history.FirstDay();
    // A past day is compared with the whole day before it, of which only the total is needed: it is
    // counted from the same read of the store.
    const UsageTotals::DayList days = asked < today && firstDay && asked.addDays(-1) >= *firstDay
        ? m_history.DaysCountingBefore(asked, asked, asked.addDays(-1))
        : m_history.Days(asked, asked);

    DayUsageReport report;
    report.Day = asked;
    report.Today = today;
    report.FirstDay = firstDay;
    report.Bars = UsageRanking::ForDay(Totals(days, filter, today));
    report.Summary = Summary(days, today);
    report.PreviousSec = PreviousDaySeconds(asked, today, firstDay);
    report.Timeline = TimelineRows(m_history.Timeline(asked, filter), report.Bars);
    report.Zone = m_history.Clock().LocalTimeZone();
    if (asked == today) {
        report.LiveTs = m_history.TodayReadAt();
    }
    return report;
}

std::optional<int> ComputerUsageQuery::SameTimeYesterdaySec()
{
    const QDate today = Today();
    return PreviousDaySeconds(today, today, m_history.FirstDay());
}

std::optional<int> ComputerUsageQuery::PreviousDaySeconds(QDate day, QDate today, std::optional<QDate> firstDay)
{
    const QDate previous = day.addDays(-1);
    if (!firstDay || previous < *firstDay) {
        return std::nullopt;
    }
    if (day == today) {
        const IClock& clock = m_history.Clock();
        const QTime now = clock.GetUtcNow().toTimeZone(clock.LocalTimeZone()).time();
        // Whole seconds, as every moment of the reports.
        return m_history.SecondsUntil(previous, QTime(now.hour(), now.minute(), now.second()));
    }
    return m_history.TotalSec(previous);
}

std::vector<TimelineRow> ComputerUsageQuery::TimelineRows(
    const std::vector<UsageBlock>& blocks, const RankedUsage& ranked)
{
    std::vector<TimelineRow> rows;
    rows.reserve(ranked.Named.size() + 1);
    std::unordered_map<UsageItem, std::size_t, UsageItemHash> rowOf;
    for (const ItemSeconds& entry : ranked.Named) {
        rowOf.emplace(entry.Item, rows.size());
        rows.push_back(TimelineRow { .Item = entry.Item, .Blocks = {} });
    }
    TimelineRow rest;
    for (const UsageBlock& block : blocks) {
        const auto found = rowOf.find(block.Item);
        (found != rowOf.end() ? rows[found->second] : rest).Blocks.push_back(block);
    }
    if (!rest.Blocks.empty()) {
        rows.push_back(std::move(rest));
    }
    return rows;
}

// ---- periods ------------------------------------------------------------------------------------------

PeriodUsageReport ComputerUsageQuery::Period(
    UsagePeriod period, std::optional<QDate> anchor, UsageFilter filter, std::optional<UsageItem> pick)
{
    const QDate today = Today();
    const std::optional<QDate> firstDay = m_history.FirstDay();
    const QDate anchorDay = anchor && anchor->isValid() ? *anchor : today;
    const PeriodRange range = PeriodRange::Containing(period, anchorDay, firstDay.value_or(today), today);
    // The period before, whose daily average the report shows, is counted from the same read.
    const PeriodRange previous = range.Previous();
    const bool countPrevious = period != UsagePeriod::AllTime && firstDay && previous.End >= *firstDay
        && previous.End.addDays(1) == range.Start;
    const UsageTotals::DayList days = countPrevious
        ? m_history.DaysCountingBefore(range.Start, range.End, previous.Start)
        : m_history.Days(range.Start, range.End);
    const UsageTotals::DayList passed = Passed(days, firstDay, today);

    PeriodUsageReport report;
    report.Range = range;
    report.Today = today;
    report.FirstDay = firstDay;
    report.Legend = UsageRanking::Split(UsageRanking::Sorted(Totals(days, filter, today)), kLegendCount);
    if (pick && std::any_of(report.Legend.Named.begin(), report.Legend.Named.end(), [&pick](const ItemSeconds& entry) {
            return entry.Item == *pick;
        })) {
        report.Pick = pick;
    }
    const ColumnRules rules(report.Legend, report.Pick, filter);

    if (period == UsagePeriod::AllTime) {
        report.Columns = MonthColumns(passed, rules, today);
    } else {
        report.Columns.reserve(days.size());
        for (const std::shared_ptr<const UsageDay>& day : days) {
            // One day's seconds per item are its slice's.
            report.Columns.push_back(Column(day->Day(), day->Day(), day->Slice(filter), rules, day->Day() > today));
        }
    }

    if (period == UsagePeriod::Week) {
        for (const std::shared_ptr<const UsageDay>& day : days) {
            report.Heat.push_back(HeatDay { .Weekday = static_cast<Qt::DayOfWeek>(day->Day().dayOfWeek()),
                .Date = day->Day(),
                .Hours = day->Slice(filter).HoursFor(report.Pick) });
        }
    } else {
        report.Heat = AverageWeek(passed, rules);
    }

    report.Summary = Summary(days, today);
    report.DailyAverageSec = DailyAverage(passed, today).value_or(0);
    const bool passedBeforeToday
        = std::any_of(passed.begin(), passed.end(), [today](const auto& day) { return day->Day() < today; });
    if (period != UsagePeriod::AllTime && passedBeforeToday) {
        report.PreviousAverageSec = PreviousAverage(previous, firstDay, today);
    }
    return report;
}

UsageTotals::DayList ComputerUsageQuery::Passed(
    const UsageTotals::DayList& days, std::optional<QDate> firstDay, QDate today)
{
    UsageTotals::DayList passed;
    if (!firstDay) {
        return passed;
    }
    std::copy_if(days.begin(), days.end(), std::back_inserter(passed), [&](const std::shared_ptr<const UsageDay>& day) {
        return day && *firstDay <= day->Day() && day->Day() <= today;
    });
    return passed;
}

std::optional<int> ComputerUsageQuery::DailyAverage(const UsageTotals::DayList& passed, QDate today)
{
    DayTotalList totals;
    totals.reserve(passed.size());
    for (const std::shared_ptr<const UsageDay>& day : passed) {
        totals.emplace_back(day->Day(), day->TotalSec());
    }
    return DailyAverage(totals, today);
}

std::optional<int> ComputerUsageQuery::DailyAverage(const DayTotalList& passed, QDate today)
{
    DayTotalList counted;
    std::copy_if(passed.begin(), passed.end(), std::back_inserter(counted),
        [today](const std::pair<QDate, int>& day) { return day.first < today; });
    if (counted.empty()) {
        counted = passed;
    }
    if (counted.empty()) {
        return std::nullopt;
    }
    std::int64_t total = 0;
    for (const auto& [day, seconds] : counted) {
        total += seconds;
    }
    return static_cast<int>(total / static_cast<std::int64_t>(counted.size()));
}

ComputerUsageQuery::DayTotalList ComputerUsageQuery::Passed(
    const DayTotalList& days, std::optional<QDate> firstDay, QDate today)
{
    DayTotalList passed;
    if (!firstDay) {
        return passed;
    }
    std::copy_if(days.begin(), days.end(), std::back_inserter(passed),
        [&](const std::pair<QDate, int>& day) { return *firstDay <= day.first && day.first <= today; });
    return passed;
}

namespace {

// The seconds of an item in a period's totals or a day's slice, and a walk over all of their items.
int secondsIn(const UsageTotals::SecondsMap& totals, const UsageItem& item)
{
    const auto found = totals.find(item);
    return found != totals.end() ? found->second : 0;
}

int secondsIn(const UsageSlice& slice, const UsageItem& item)
{
    return slice.SecondsOf(item);
}

template <typename Visit> void forEachItem(const UsageTotals::SecondsMap& totals, Visit&& visit)
{
    for (const auto& [item, seconds] : totals) {
        visit(item, seconds);
    }
}

template <typename Visit> void forEachItem(const UsageSlice& slice, Visit&& visit)
{
    for (const UsageSlice::Entry& entry : slice.Entries()) {
        visit(entry.Item, entry.Seconds);
    }
}

template <typename Totals>
PeriodColumn columnOf(QDate start, QDate end, const Totals& totals, std::size_t dayCount,
    const ComputerUsageQuery::ColumnRules& rules, bool isFuture)
{
    const std::int64_t divisor = std::max<std::int64_t>(1, static_cast<std::int64_t>(dayCount));
    PeriodColumn column { .Start = start, .End = end, .Segments = {}, .OtherSec = 0, .IsFuture = isFuture };
    if (rules.Pick) {
        column.Segments.push_back(
            ItemSeconds { .Item = *rules.Pick, .Seconds = static_cast<int>(secondsIn(totals, *rules.Pick) / divisor) });
        return column;
    }
    // One walk over the items: a named one fills its segment, the rest add up to the other seconds.
    column.Segments.reserve(rules.Legend.Named.size());
    for (const ItemSeconds& entry : rules.Legend.Named) {
        column.Segments.push_back(ItemSeconds { .Item = entry.Item, .Seconds = 0 });
    }
    std::int64_t other = 0;
    forEachItem(totals, [&](const UsageItem& item, int seconds) {
        if (const auto named = rules.Named.find(item); named != rules.Named.end()) {
            column.Segments[named->second].Seconds = static_cast<int>(seconds / divisor);
        } else {
            other += seconds;
        }
    });
    column.OtherSec = static_cast<int>(other / divisor);
    return column;
}

} // namespace

PeriodColumn ComputerUsageQuery::Column(QDate start, QDate end, const UsageTotals::SecondsMap& totals,
    std::size_t dayCount, const ColumnRules& rules, bool isFuture)
{
    return columnOf(start, end, totals, dayCount, rules, isFuture);
}

PeriodColumn ComputerUsageQuery::Column(
    QDate start, QDate end, const UsageSlice& day, const ColumnRules& rules, bool isFuture)
{
    return columnOf(start, end, day, 1, rules, isFuture);
}

std::vector<PeriodColumn> ComputerUsageQuery::MonthColumns(
    const UsageTotals::DayList& passed, const ColumnRules& rules, QDate today)
{
    std::vector<PeriodColumn> columns;
    for (auto from = passed.begin(); from != passed.end();) {
        const QDate first = (*from)->Day();
        const auto to = std::find_if(from, passed.end(), [&first](const std::shared_ptr<const UsageDay>& day) {
            return day->Day().year() != first.year() || day->Day().month() != first.month();
        });
        const PeriodRange month = PeriodRange::MonthOf(first);
        const UsageTotals::DayList days(from, to);
        columns.push_back(Column(month.Start, month.End, Totals(days, rules.Filter, today), days.size(), rules, false));
        from = to;
    }
    return columns;
}

std::vector<HeatDay> ComputerUsageQuery::AverageWeek(const UsageTotals::DayList& passed, const ColumnRules& rules)
{
    std::vector<HeatDay> week;
    week.reserve(7);
    for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday) {
        UsageTotals::DayList days;
        std::copy_if(passed.begin(), passed.end(), std::back_inserter(days),
            [weekday](const std::shared_ptr<const UsageDay>& day) { return day->Day().dayOfWeek() == weekday; });
        week.push_back(HeatDay {
            .Weekday = static_cast<Qt::DayOfWeek>(weekday), .Date = std::nullopt, .Hours = AverageHours(days, rules) });
    }
    return week;
}

UsageSlice::HourCounters ComputerUsageQuery::AverageHours(const UsageTotals::DayList& days, const ColumnRules& rules)
{
    std::array<std::int64_t, 24> sums {};
    for (const std::shared_ptr<const UsageDay>& day : days) {
        const UsageSlice::HourCounters hours = day->Slice(rules.Filter).HoursFor(rules.Pick);
        for (std::size_t hour = 0; hour < sums.size(); ++hour) {
            sums[hour] += hours[hour];
        }
    }
    UsageSlice::HourCounters average {};
    if (days.empty()) {
        return average;
    }
    for (std::size_t hour = 0; hour < sums.size(); ++hour) {
        average[hour] = static_cast<int>(sums[hour] / static_cast<std::int64_t>(days.size()));
    }
    return average;
}

std::optional<int> ComputerUsageQuery::PreviousAverage(
    const PeriodRange& range, std::optional<QDate> firstDay, QDate today)
{
    if (!firstDay || range.End < *firstDay) {
        return std::nullopt;
    }
    // Only the totals of the days are needed: what their use counts as need not be worked out.
    const std::optional<int> average = DailyAverage(Passed(DayTotals(range.Start, range.End), firstDay, today), today);
    if (average && *average > 0) {
        return average;
    }
    return std::nullopt;
}

// ---- the trend ----------------------------------------------------------------------------------------

TrendReport ComputerUsageQuery::Trend()
{
    const QDate today = Today();
    const std::optional<QDate> firstDay = m_history.FirstDay();
    const QDate monday = PeriodRange::WeekOf(today).Start;
    const QDate start = monday.addDays(-7 * (kTrendWeeks - 1));
    // The trend shows only totals: what the days' use counts as need not be worked out.
    const DayTotalList days = DayTotals(start, monday.addDays(6));

    TrendReport report { .Today = today, .FirstDay = firstDay, .Weeks = {} };
    std::optional<int> previousAverage;
    for (int week = 0; week < kTrendWeeks; ++week) {
        const auto from = days.begin() + static_cast<std::ptrdiff_t>(week) * 7;
        const DayTotalList weekDays(from, from + 7);
        const DayTotalList passed = Passed(weekDays, firstDay, today);
        const std::optional<int> average = DailyAverage(passed, today);
        const bool completed
            = std::any_of(passed.begin(), passed.end(), [today](const auto& day) { return day.first < today; });

        TrendWeek trendWeek { .Start = start.addDays(7 * week), .Days = {}, .AverageSec = average, .Change = {} };
        if (completed && average && previousAverage && *previousAverage > 0) {
            trendWeek.Change = static_cast<double>(*average - *previousAverage) / static_cast<double>(*previousAverage);
        }
        for (const auto& [date, seconds] : weekDays) {
            trendWeek.Days.push_back(TrendDayOf(date, seconds, firstDay, today));
        }
        report.Weeks.push_back(std::move(trendWeek));
        previousAverage = average;
    }
    return report;
}

TrendDay ComputerUsageQuery::TrendDayOf(QDate date, int seconds, std::optional<QDate> firstDay, QDate today)
{
    if (firstDay && *firstDay <= date && date <= today) {
        return TrendDay {
            .Date = date, .Seconds = seconds, .Kind = date == today ? TrendDayKind::Today : TrendDayKind::Recorded
        };
    }
    if (date > today) {
        return TrendDay { .Date = date, .Seconds = 0, .Kind = TrendDayKind::Future };
    }
    return TrendDay { .Date = date, .Seconds = 0, .Kind = TrendDayKind::Empty };
}

} // namespace qv
