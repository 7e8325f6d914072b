#pragma once

#include "LegendListModel.h"
#include "SummaryViewModel.h"
#include "UsageColors.h"
#include "reporting/DayUsageReport.h"
#include "reporting/PeriodUsageReport.h"
#include "reporting/TrendReport.h"
#include "reporting/UsagePeriod.h"
#include "usage/UsageFilter.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/SlowTick.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/usage/ChartRecords.h"

#include <QDate>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>
#include <optional>
#include <utility>

namespace qv {

class CurrentSessionViewModel;
class ICommand;
class IComputerUsageQuery;
class RelayCommand;
class ScreenTimeTodayViewModel;

// The "Computer usage" report page: the day section (a usage day with its summary, bars and
// timeline), the period section (a week, a month or all time with its summary, stacked columns,
// legend and hour heat map) and the four-week trend. Lives for the whole run, so the shown day,
// period, filters and pick survive leaving the page. Only reads. UI thread only.
class ComputerUsagePageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(bool periodSectionActive READ periodSectionActive WRITE setPeriodSectionActive NOTIFY
            periodSectionActiveChanged)
    Q_PROPERTY(bool isDayActive READ isDayActive NOTIFY isDayActiveChanged)
    Q_PROPERTY(bool isPeriodActive READ isPeriodActive NOTIFY isPeriodActiveChanged)
    Q_PROPERTY(QString dayTitle READ dayTitle NOTIFY dayTitleChanged)
    Q_PROPERTY(QString daySub READ daySub NOTIFY daySubChanged)
    Q_PROPERTY(bool canPrevDay READ canPrevDay NOTIFY canPrevDayChanged)
    Q_PROPERTY(bool canNextDay READ canNextDay NOTIFY canNextDayChanged)
    Q_PROPERTY(int dayFilter READ dayFilterValue NOTIFY dayFilterChanged)
    Q_PROPERTY(bool isDayAll READ isDayAll NOTIFY isDayAllChanged)
    Q_PROPERTY(bool isDayWebsites READ isDayWebsites NOTIFY isDayWebsitesChanged)
    Q_PROPERTY(bool isDayApps READ isDayApps NOTIFY isDayAppsChanged)
    Q_PROPERTY(bool isDayRuleApps READ isDayRuleApps NOTIFY isDayRuleAppsChanged)
    Q_PROPERTY(qv::SummaryViewModel daySummary READ daySummary NOTIFY daySummaryChanged)
    Q_PROPERTY(QVariant dayBars READ dayBarsValue NOTIFY dayBarsChanged)
    Q_PROPERTY(QVariant dayLanes READ dayLanesValue NOTIFY dayLanesChanged)
    Q_PROPERTY(QVariant dayZone READ dayZoneValue NOTIFY dayZoneChanged)
    Q_PROPERTY(QVariant dayLiveTs READ dayLiveTsValue NOTIFY dayLiveTsChanged)
    Q_PROPERTY(bool hasDayData READ hasDayData NOTIFY hasDayDataChanged)
    Q_PROPERTY(QString dayEmptyText READ dayEmptyText NOTIFY dayEmptyTextChanged)
    Q_PROPERTY(int period READ periodValue NOTIFY periodChanged)
    Q_PROPERTY(bool isWeek READ isWeek NOTIFY isWeekChanged)
    Q_PROPERTY(bool isMonth READ isMonth NOTIFY isMonthChanged)
    Q_PROPERTY(bool isAllTime READ isAllTime NOTIFY isAllTimeChanged)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY periodTitleChanged)
    Q_PROPERTY(QString periodSub READ periodSub NOTIFY periodSubChanged)
    Q_PROPERTY(bool canPrevPeriod READ canPrevPeriod NOTIFY canPrevPeriodChanged)
    Q_PROPERTY(bool canNextPeriod READ canNextPeriod NOTIFY canNextPeriodChanged)
    Q_PROPERTY(bool showPeriodArrows READ showPeriodArrows NOTIFY showPeriodArrowsChanged)
    Q_PROPERTY(int periodFilter READ periodFilterValue NOTIFY periodFilterChanged)
    Q_PROPERTY(bool isPeriodAll READ isPeriodAll NOTIFY isPeriodAllChanged)
    Q_PROPERTY(bool isPeriodWebsites READ isPeriodWebsites NOTIFY isPeriodWebsitesChanged)
    Q_PROPERTY(bool isPeriodApps READ isPeriodApps NOTIFY isPeriodAppsChanged)
    Q_PROPERTY(bool isPeriodRuleApps READ isPeriodRuleApps NOTIFY isPeriodRuleAppsChanged)
    Q_PROPERTY(qv::SummaryViewModel periodSummary READ periodSummary NOTIFY periodSummaryChanged)
    Q_PROPERTY(QVariant columns READ columnsValue NOTIFY columnsChanged)
    Q_PROPERTY(qv::LegendListModel* legend READ legend CONSTANT)
    Q_PROPERTY(QString legendCaption READ legendCaption NOTIFY legendCaptionChanged)
    Q_PROPERTY(bool hasPick READ hasPick NOTIFY hasPickChanged)
    Q_PROPERTY(bool hasPeriodData READ hasPeriodData NOTIFY hasPeriodDataChanged)
    Q_PROPERTY(QString periodEmptyText READ periodEmptyText NOTIFY periodEmptyTextChanged)
    Q_PROPERTY(QVariant heatRows READ heatRowsValue NOTIFY heatRowsChanged)
    Q_PROPERTY(QString heatColor READ heatColor NOTIFY heatColorChanged)
    Q_PROPERTY(QStringList heatKey READ heatKey NOTIFY heatKeyChanged)
    Q_PROPERTY(QString heatNote READ heatNote NOTIFY heatNoteChanged)
    Q_PROPERTY(QVariant trendBlocks READ trendBlocksValue NOTIFY trendBlocksChanged)
    Q_PROPERTY(bool hasTrendChart READ hasTrendChart NOTIFY hasTrendChartChanged)
    Q_PROPERTY(bool trendShowStats READ trendShowStats NOTIFY trendShowStatsChanged)
    Q_PROPERTY(bool showTrendHint READ showTrendHint NOTIFY showTrendHintChanged)
    Q_PROPERTY(qv::ICommand* prevDayCommand READ prevDayCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* nextDayCommand READ nextDayCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* setDayFilterCommand READ setDayFilterCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* setPeriodCommand READ setPeriodCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* prevPeriodCommand READ prevPeriodCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* nextPeriodCommand READ nextPeriodCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* setPeriodFilterCommand READ setPeriodFilterCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* pickLegendCommand READ pickLegendCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* showAllCommand READ showAllCommand CONSTANT)

public:
    // A comparison line with its direction: -1 less than before, 0 the same or nothing to compare,
    // 1 more than before.
    struct Comparison {
        QString Text;
        int Direction = 0;

        bool operator==(const Comparison&) const = default;
    };

    // The query and the two shared figures must outlive the view model.
    ComputerUsagePageViewModel(IComputerUsageQuery& query, ScreenTimeTodayViewModel& screenTime,
        CurrentSessionViewModel& session, QObject* parent = nullptr);

    void OnShown() override;
    void OnSecond() override;
    // The Left and Right arrow keys: the period when the period section is active, else the day.
    Q_INVOKABLE void stepBack();
    Q_INVOKABLE void stepForward();

    void PrevDay();
    void NextDay();
    void PrevPeriod();
    void NextPeriod();
    void SetPeriod(UsagePeriod period);
    void SetDayFilter(UsageFilter filter);
    void SetPeriodFilter(UsageFilter filter);
    // Picks the row's item, or clears the pick when it is already picked; null or the "Other" row
    // picks nothing.
    void PickLegend(const LegendRowViewModel* row);
    void ShowAll();
    void Refresh();

    // --- Presentation: pure operations on the reports ---
    static Comparison DayComparison(int now, std::optional<int> before, bool isToday);
    static Comparison PeriodComparison(const PeriodUsageReport& report);
    static QString PeriodAgainst(const PeriodUsageReport& report);
    static QString DayTitleFor(QDate day, QDate today);
    static QString DaySubFor(QDate day, QDate today);
    static QString RangeText(QDate first, QDate last);
    static std::pair<QString, QString> PeriodHeading(const PeriodUsageReport& report);
    static SummaryViewModel Summary(
        const UsageSummary& summary, int days, const QString& screenSub, const Comparison& comparison, bool isPeriod);
    static QString UseSpanSub(const std::optional<UseSpan>& span, bool isPeriod);
    static QString FilterName(UsageFilter filter);
    static QString PeriodEmpty(UsagePeriod period);
    static QString PeriodEmptyText(UsagePeriod period, UsageFilter filter);
    static QString DayEmptyText(UsageFilter filter, bool isToday);
    static QStringList HeatShades(const QString& color);
    static StackedColumn Column(const PeriodColumn& column, const PeriodUsageReport& report, const UsageColors& colors);
    static TrendBlock TrendBlockOf(const TrendWeek& week, QDate today);
    static TrendBar TrendBarOf(const TrendDay& day);
    static UsageBarList DayBarsOf(const DayUsageReport& report, const UsageColors& colors);
    static UsageLaneList DayLanesOf(const DayUsageReport& report, const UsageColors& colors);
    static HeatRowList HeatRowsOf(const PeriodUsageReport& report);
    static std::vector<LegendRowViewModel> LegendRowsOf(const PeriodUsageReport& report, const UsageColors& colors);
    static QString HeatNoteOf(const PeriodUsageReport& report);
    // The colour map of one refresh: the period legend's named items first, then the day's.
    static UsageColors ColorsFor(const DayUsageReport& day, const PeriodUsageReport& period);

    // --- State ---
    std::optional<QDate> DayAnchor() const { return m_dayAnchor; }
    std::optional<QDate> PeriodAnchor() const { return m_periodAnchor; }
    const std::optional<UsageItem>& Pick() const { return m_pick; }
    UsageFilter DayFilter() const { return m_dayFilter; }
    UsageFilter PeriodFilter() const { return m_periodFilter; }
    UsagePeriod Period() const { return m_period; }
    const UsageBarList& DayBars() const { return m_dayBars; }
    const UsageLaneList& DayLanes() const { return m_dayLanes; }
    const StackedColumnList& Columns() const { return m_columns; }
    const HeatRowList& HeatRows() const { return m_heatRows; }
    const TrendBlockList& TrendBlocks() const { return m_trendBlocks; }
    const QTimeZone& DayZone() const { return m_dayZone; }
    std::optional<std::int64_t> DayLiveTs() const { return m_dayLiveTs; }

    bool periodSectionActive() const { return m_periodSectionActive; }
    void setPeriodSectionActive(bool active);
    bool isDayActive() const { return !m_periodSectionActive; }
    bool isPeriodActive() const { return m_periodSectionActive; }
    QString dayTitle() const { return m_dayTitle; }
    QString daySub() const { return m_daySub; }
    bool canPrevDay() const { return m_canPrevDay; }
    bool canNextDay() const { return m_canNextDay; }
    int dayFilterValue() const { return static_cast<int>(m_dayFilter); }
    bool isDayAll() const { return m_dayFilter == UsageFilter::All; }
    bool isDayWebsites() const { return m_dayFilter == UsageFilter::Websites; }
    bool isDayApps() const { return m_dayFilter == UsageFilter::Apps; }
    bool isDayRuleApps() const { return m_dayFilter == UsageFilter::RuleApps; }
    SummaryViewModel daySummary() const { return m_daySummary; }
    QVariant dayBarsValue() const { return QVariant::fromValue(m_dayBars); }
    QVariant dayLanesValue() const { return QVariant::fromValue(m_dayLanes); }
    QVariant dayZoneValue() const { return QVariant::fromValue(m_dayZone); }
    QVariant dayLiveTsValue() const;
    bool hasDayData() const { return m_hasDayData; }
    QString dayEmptyText() const { return m_dayEmptyText; }
    int periodValue() const { return static_cast<int>(m_period); }
    bool isWeek() const { return m_period == UsagePeriod::Week; }
    bool isMonth() const { return m_period == UsagePeriod::Month; }
    bool isAllTime() const { return m_period == UsagePeriod::AllTime; }
    QString periodTitle() const { return m_periodTitle; }
    QString periodSub() const { return m_periodSub; }
    bool canPrevPeriod() const { return m_canPrevPeriod; }
    bool canNextPeriod() const { return m_canNextPeriod; }
    bool showPeriodArrows() const { return m_showPeriodArrows; }
    int periodFilterValue() const { return static_cast<int>(m_periodFilter); }
    bool isPeriodAll() const { return m_periodFilter == UsageFilter::All; }
    bool isPeriodWebsites() const { return m_periodFilter == UsageFilter::Websites; }
    bool isPeriodApps() const { return m_periodFilter == UsageFilter::Apps; }
    bool isPeriodRuleApps() const { return m_periodFilter == UsageFilter::RuleApps; }
    SummaryViewModel periodSummary() const { return m_periodSummary; }
    QVariant columnsValue() const { return QVariant::fromValue(m_columns); }
    LegendListModel* legend() const { return m_legend; }
    QString legendCaption() const { return m_legendCaption; }
    bool hasPick() const { return m_hasPick; }
    bool hasPeriodData() const { return m_hasPeriodData; }
    QString periodEmptyText() const { return m_periodEmptyText; }
    QVariant heatRowsValue() const { return QVariant::fromValue(m_heatRows); }
    QString heatColor() const { return m_heatColor; }
    QStringList heatKey() const { return m_heatKey; }
    QString heatNote() const { return m_heatNote; }
    QVariant trendBlocksValue() const { return QVariant::fromValue(m_trendBlocks); }
    bool hasTrendChart() const { return m_hasTrendChart; }
    bool trendShowStats() const { return m_trendShowStats; }
    bool showTrendHint() const { return m_showTrendHint; }

    ICommand* prevDayCommand();
    ICommand* nextDayCommand();
    ICommand* setDayFilterCommand();
    ICommand* setPeriodCommand();
    ICommand* prevPeriodCommand();
    ICommand* nextPeriodCommand();
    ICommand* setPeriodFilterCommand();
    // Its parameter is the legend row's index.
    ICommand* pickLegendCommand();
    ICommand* showAllCommand();

signals:
    void periodSectionActiveChanged();
    void isDayActiveChanged();
    void isPeriodActiveChanged();
    void dayTitleChanged();
    void daySubChanged();
    void canPrevDayChanged();
    void canNextDayChanged();
    void dayFilterChanged();
    void isDayAllChanged();
    void isDayWebsitesChanged();
    void isDayAppsChanged();
    void isDayRuleAppsChanged();
    void daySummaryChanged();
    void dayBarsChanged();
    void dayLanesChanged();
    void dayZoneChanged();
    void dayLiveTsChanged();
    void hasDayDataChanged();
    void dayEmptyTextChanged();
    void periodChanged();
    void isWeekChanged();
    void isMonthChanged();
    void isAllTimeChanged();
    void periodTitleChanged();
    void periodSubChanged();
    void canPrevPeriodChanged();
    void canNextPeriodChanged();
    void showPeriodArrowsChanged();
    void periodFilterChanged();
    void isPeriodAllChanged();
    void isPeriodWebsitesChanged();
    void isPeriodAppsChanged();
    void isPeriodRuleAppsChanged();
    void periodSummaryChanged();
    void columnsChanged();
    void legendCaptionChanged();
    void hasPickChanged();
    void hasPeriodDataChanged();
    void periodEmptyTextChanged();
    void heatRowsChanged();
    void heatColorChanged();
    void heatKeyChanged();
    void heatNoteChanged();
    void trendBlocksChanged();
    void hasTrendChartChanged();
    void trendShowStatsChanged();
    void showTrendHintChanged();
    void pickChanged();

private:
    void ShowDayReport(const DayUsageReport& report, const UsageColors& colors);
    void ShowPeriodReport(const PeriodUsageReport& report, const UsageColors& colors);
    void ShowTrendReport(const TrendReport& report);
    void SetDayFilterValue(UsageFilter filter);
    void SetPeriodValue(UsagePeriod period);
    void SetPeriodFilterValue(UsageFilter filter);
    void SetHeatColor(const QString& color);
    // Emits the changed signal of a list property: lists notify on every refresh.
    RelayCommand* MakeCommand(RelayCommand*& slot, const char* what, std::function<void(const QVariant&)> action);

    IComputerUsageQuery& m_query;
    ScreenTimeTodayViewModel& m_screenTime;
    CurrentSessionViewModel& m_session;

    std::optional<QDate> m_dayAnchor;
    std::optional<QDate> m_periodAnchor;
    std::optional<UsageItem> m_pick;
    std::optional<DayUsageReport> m_lastDay;
    std::optional<PeriodUsageReport> m_lastPeriod;
    SlowTick m_slowTick;

    bool m_periodSectionActive = false;
    QString m_dayTitle;
    QString m_daySub;
    bool m_canPrevDay = false;
    bool m_canNextDay = false;
    UsageFilter m_dayFilter = UsageFilter::All;
    SummaryViewModel m_daySummary;
    UsageBarList m_dayBars;
    UsageLaneList m_dayLanes;
    QTimeZone m_dayZone = QTimeZone::systemTimeZone();
    std::optional<std::int64_t> m_dayLiveTs;
    bool m_hasDayData = false;
    QString m_dayEmptyText;
    UsagePeriod m_period = UsagePeriod::Week;
    QString m_periodTitle;
    QString m_periodSub;
    bool m_canPrevPeriod = false;
    bool m_canNextPeriod = false;
    bool m_showPeriodArrows = false;
    UsageFilter m_periodFilter = UsageFilter::All;
    SummaryViewModel m_periodSummary;
    StackedColumnList m_columns;
    LegendListModel* m_legend = nullptr;
    QString m_legendCaption;
    bool m_hasPick = false;
    bool m_hasPeriodData = false;
    QString m_periodEmptyText;
    HeatRowList m_heatRows;
    QString m_heatColor;
    QStringList m_heatKey;
    QString m_heatNote;
    TrendBlockList m_trendBlocks;
    bool m_hasTrendChart = false;
    bool m_trendShowStats = false;
    bool m_showTrendHint = false;

    RelayCommand* m_prevDay = nullptr;
    RelayCommand* m_nextDay = nullptr;
    RelayCommand* m_setDayFilter = nullptr;
    RelayCommand* m_setPeriod = nullptr;
    RelayCommand* m_prevPeriod = nullptr;
    RelayCommand* m_nextPeriod = nullptr;
    RelayCommand* m_setPeriodFilter = nullptr;
    RelayCommand* m_pickLegend = nullptr;
    RelayCommand* m_showAll = nullptr;
};

} // namespace qv
