#pragma once

#include "reporting/DayTotalsMemo.h"
#include "reporting/IComputerUsageQuery.h"
#include "reporting/RankedUsage.h"
#include "reporting/UsageSlice.h"
#include "reporting/UsageTotals.h"

#include <QDate>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class UsageHistory;

// The usage reports over one UsageHistory. Keeps only what the finished days it added up come to (see
// DayTotalsMemo); it follows the history's rule of one caller at a time (in practice the user-interface
// thread). The history must outlive the query.
class ComputerUsageQuery final : public IComputerUsageQuery {
public:
    // How the columns of a period are cut: the legend's named items, the picked item, and the view.
    struct ColumnRules {
        ColumnRules(RankedUsage legend, std::optional<UsageItem> pick, UsageFilter filter);

        RankedUsage Legend;
        std::optional<UsageItem> Pick;
        UsageFilter Filter;
        // The legend's named items, to tell them from the rest, each with its place in the legend.
        std::unordered_map<UsageItem, std::size_t, UsageItemHash> Named;
    };

    explicit ComputerUsageQuery(UsageHistory& history);

    DayUsageReport Day(std::optional<QDate> day, UsageFilter filter) override;
    std::optional<int> SameTimeYesterdaySec() override;
    PeriodUsageReport Period(
        UsagePeriod period, std::optional<QDate> anchor, UsageFilter filter, std::optional<UsageItem> pick) override;
    TrendReport Trend() override;

    // The comparison figure of the day before the day: none before the first recorded day; up to the
    // current clock time when the day is today; else the whole day.
    std::optional<int> PreviousDaySeconds(QDate day, QDate today, std::optional<QDate> firstDay);

    // A row per named item of the ranking, in rank order, then one row without an item for the blocks
    // of every other item, when there are any. Blocks keep their timeline order.
    static std::vector<TimelineRow> TimelineRows(const std::vector<UsageBlock>& blocks, const RankedUsage& ranked);

    // The days from the first recorded day to today; none without a first day.
    static UsageTotals::DayList Passed(const UsageTotals::DayList& days, std::optional<QDate> firstDay, QDate today);
    // Days by their date and counted seconds, for the figures that need no more of them.
    using DayTotalList = std::vector<std::pair<QDate, int>>;

    // The mean total of the passed days before today (of today alone while it is the only one),
    // remainder dropped; none for no days.
    static std::optional<int> DailyAverage(const UsageTotals::DayList& passed, QDate today);
    static std::optional<int> DailyAverage(const DayTotalList& passed, QDate today);
    // The days of the list from the first recorded day to today; none without a first day.
    static DayTotalList Passed(const DayTotalList& days, std::optional<QDate> firstDay, QDate today);
    // The column of the days from start to end, given the seconds of each item in the view over those
    // days and how many days they are: each item's daily average over the days.
    static PeriodColumn Column(QDate start, QDate end, const UsageTotals::SecondsMap& totals, std::size_t dayCount,
        const ColumnRules& rules, bool isFuture);
    // The same for one day from its slice.
    static PeriodColumn Column(QDate start, QDate end, const UsageSlice& day, const ColumnRules& rules, bool isFuture);
    // One column per calendar month of the passed days, averaged over that month's passed days.
    std::vector<PeriodColumn> MonthColumns(const UsageTotals::DayList& passed, const ColumnRules& rules, QDate today);
    // Seven rows, Monday to Sunday, each the hour averages of the passed days on that weekday.
    static std::vector<HeatDay> AverageWeek(const UsageTotals::DayList& passed, const ColumnRules& rules);
    // The hours of the days in the view for the pick (all items without one), averaged per hour with the
    // remainder dropped; zeros for no days.
    static UsageSlice::HourCounters AverageHours(const UsageTotals::DayList& days, const ColumnRules& rules);
    // The daily average of the range's passed days when above 0; none before the first recorded day.
    std::optional<int> PreviousAverage(const PeriodRange& range, std::optional<QDate> firstDay, QDate today);
    // The day (its date and total) as the trend shows it: its total from the first recorded day to
    // today, 0 otherwise.
    static TrendDay TrendDayOf(QDate date, int seconds, std::optional<QDate> firstDay, QDate today);

private:
    QDate Today() const;
    // The dates and totals of the days from first to last.
    DayTotalList DayTotals(QDate first, QDate last);
    // UsageTotals::Sum of the days, the finished ones (before today) through the memo.
    UsageTotals::SecondsMap Totals(const UsageTotals::DayList& days, UsageFilter filter, QDate today);
    // UsageSummary::Of of the days, its sums through Totals.
    UsageSummary Summary(const UsageTotals::DayList& days, QDate today);

    UsageHistory& m_history;
    DayTotalsMemo m_totals;
};

} // namespace qv
