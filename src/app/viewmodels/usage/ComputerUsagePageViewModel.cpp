#include "ComputerUsagePageViewModel.h"

#include "CurrentSessionViewModel.h"
#include "ScreenTimeTodayViewModel.h"
#include "reporting/Format.h"
#include "reporting/IComputerUsageQuery.h"
#include "viewmodels/RelayCommand.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace qv {

namespace {

const QString kOtherName = QStringLiteral("Other");
const QString kDot = QStringLiteral("  \u00B7  ");
const QString kDash = QStringLiteral(" \u2013 ");
const QString kNone = QStringLiteral("\u2014");
const QString kDefaultHeat = QStringLiteral("#E3A857");

QString Date(QDate date, const char* pattern)
{
    return QLocale::c().toString(date, QLatin1String(pattern));
}

QString WeekdayName(Qt::DayOfWeek day)
{
    return QLocale::c().dayName(day, QLocale::LongFormat);
}

int ClampInt(long long value)
{
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

ComputerUsagePageViewModel::ComputerUsagePageViewModel(
    IComputerUsageQuery& query, ScreenTimeTodayViewModel& screenTime, CurrentSessionViewModel& session, QObject* parent)
    : ViewModelBase(parent)
    , m_query(query)
    , m_screenTime(screenTime)
    , m_session(session)
    , m_daySummary(SummaryViewModel::Empty())
    , m_periodSummary(SummaryViewModel::Empty())
    , m_legend(new LegendListModel(this))
    , m_heatColor(kDefaultHeat)
    , m_heatKey(HeatShades(kDefaultHeat))
{
}

// --- Comparisons ---

ComputerUsagePageViewModel::Comparison ComputerUsagePageViewModel::DayComparison(
    int now, std::optional<int> before, bool isToday)
{
    if (!before) {
        return {};
    }
    const long long difference = static_cast<long long>(now) - *before;
    if (std::llabs(difference) < 60) {
        return { isToday ? QStringLiteral("Same as yesterday at this time") : QStringLiteral("Same as the day before"),
            0 };
    }
    const bool less = difference < 0;
    return { (less ? QStringLiteral("\u2193 ") : QStringLiteral("\u2191 "))
            + Format::Duration(ClampInt(std::llabs(difference)))
            + (isToday ? QStringLiteral(" vs yesterday at this time") : QStringLiteral(" vs the day before")),
        less ? -1 : 1 };
}

ComputerUsagePageViewModel::Comparison ComputerUsagePageViewModel::PeriodComparison(const PeriodUsageReport& report)
{
    if (!report.PreviousAverageSec || *report.PreviousAverageSec <= 0) {
        return {};
    }
    const double previous = *report.PreviousAverageSec;
    const double rounded = std::nearbyint((report.DailyAverageSec - previous) * 100.0 / previous);
    const int change = static_cast<int>(
        std::clamp<double>(rounded, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (change == 0) {
        return { QStringLiteral("Same as ") + PeriodAgainst(report), 0 };
    }
    return { (change < 0 ? QStringLiteral("\u2193 ") : QStringLiteral("\u2191 "))
            + QString::number(std::llabs(static_cast<long long>(change))) + QStringLiteral("% vs ")
            + PeriodAgainst(report),
        change < 0 ? -1 : 1 };
}

QString ComputerUsagePageViewModel::PeriodAgainst(const PeriodUsageReport& report)
{
    if (report.Range.Period == UsagePeriod::Month) {
        return Date(report.Range.Start.addDays(-1), "MMMM");
    }
    return report.IsCurrent() ? QStringLiteral("last week") : QStringLiteral("the week before");
}

// --- Headings ---

QString ComputerUsagePageViewModel::DayTitleFor(QDate day, QDate today)
{
    if (day == today) {
        return QStringLiteral("Today");
    }
    if (day == today.addDays(-1)) {
        return QStringLiteral("Yesterday");
    }
    return Date(day, "dddd, d MMMM");
}

QString ComputerUsagePageViewModel::DaySubFor(QDate day, QDate today)
{
    if (day == today || day == today.addDays(-1)) {
        return Date(day, "dddd, d MMMM");
    }
    return day.year() != today.year() ? Date(day, "yyyy") : QString();
}

QString ComputerUsagePageViewModel::RangeText(QDate first, QDate last)
{
    if (first.year() == last.year() && first.month() == last.month()) {
        return QString::number(first.day()) + kDash + Date(last, "d MMM");
    }
    if (first.year() == last.year()) {
        return Date(first, "d MMM") + kDash + Date(last, "d MMM");
    }
    return Date(first, "d MMM yyyy") + kDash + Date(last, "d MMM yyyy");
}

std::pair<QString, QString> ComputerUsagePageViewModel::PeriodHeading(const PeriodUsageReport& report)
{
    const PeriodRange& range = report.Range;
    switch (range.Period) {
    case UsagePeriod::Week: {
        QString sub;
        if (range == PeriodRange::WeekOf(report.Today).Previous()) {
            sub = QStringLiteral("Last week");
        } else if (report.IsCurrent()) {
            sub = QStringLiteral("This week");
        }
        return { RangeText(range.Start, range.End), sub };
    }
    case UsagePeriod::Month:
        return { Date(range.Start, "MMMM yyyy"), report.IsCurrent() ? QStringLiteral("This month") : QString() };
    case UsagePeriod::AllTime:
        break;
    }
    return { QStringLiteral("All time"),
        report.FirstDay ? QStringLiteral("since ") + Date(*report.FirstDay, "d MMM yyyy")
                        : QStringLiteral("nothing recorded yet") };
}

// --- Summary ---

SummaryViewModel ComputerUsagePageViewModel::Summary(
    const UsageSummary& summary, int days, const QString& screenSub, const Comparison& comparison, bool isPeriod)
{
    const auto name = [](const std::optional<ItemSeconds>& top) { return top ? top->Item.Name : kNone; };
    const auto time = [](const std::optional<ItemSeconds>& top) {
        return top ? Format::Duration(top->Seconds) : QStringLiteral("none yet");
    };
    QString useSpan = kNone;
    if (summary.Span) {
        useSpan = Format::TimeOfDay(summary.Span->First) + kDash + Format::TimeOfDay(summary.Span->Last);
    }
    return SummaryViewModel(Format::Duration(summary.TotalSec), screenSub, comparison.Text,
        comparison.Direction<0, comparison.Direction> 0, name(summary.TopApp), time(summary.TopApp),
        name(summary.TopWebsite), time(summary.TopWebsite), QString::number(summary.SessionCount),
        summary.SessionCount <= 0 ? QStringLiteral("no sessions")
                                  : QStringLiteral("longest ") + Format::Duration(summary.LongestSessionSec),
        useSpan, UseSpanSub(summary.Span, isPeriod), Format::LifePercent(summary.TotalSec, days));
}

QString ComputerUsagePageViewModel::UseSpanSub(const std::optional<UseSpan>& span, bool isPeriod)
{
    if (!span) {
        return QStringLiteral("none yet");
    }
    if (isPeriod) {
        return QStringLiteral("on an average day");
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span->Length()).count();
    return QStringLiteral("across ") + Format::Duration(ClampInt(seconds));
}

QString ComputerUsagePageViewModel::FilterName(UsageFilter filter)
{
    switch (filter) {
    case UsageFilter::Websites:
        return QStringLiteral("websites");
    case UsageFilter::Apps:
        return QStringLiteral("apps");
    case UsageFilter::RuleApps:
        return QStringLiteral("apps or websites from your rules");
    case UsageFilter::All:
        break;
    }
    return QStringLiteral("apps or websites");
}

QString ComputerUsagePageViewModel::PeriodEmpty(UsagePeriod period)
{
    switch (period) {
    case UsagePeriod::Month:
        return QStringLiteral("Nothing recorded this month.");
    case UsagePeriod::AllTime:
        return QStringLiteral("Nothing recorded yet.");
    case UsagePeriod::Week:
        break;
    }
    return QStringLiteral("Nothing recorded this week.");
}

QString ComputerUsagePageViewModel::PeriodEmptyText(UsagePeriod period, UsageFilter filter)
{
    if (filter == UsageFilter::All) {
        return PeriodEmpty(period);
    }
    if (period == UsagePeriod::AllTime) {
        return QStringLiteral("No ") + FilterName(filter) + QStringLiteral(" used in all the time recorded.");
    }
    return QStringLiteral("No ") + FilterName(filter) + QStringLiteral(" used in this ")
        + (period == UsagePeriod::Month ? QStringLiteral("month") : QStringLiteral("week")) + QLatin1Char('.');
}

QString ComputerUsagePageViewModel::DayEmptyText(UsageFilter filter, bool isToday)
{
    return QStringLiteral("No ") + FilterName(filter) + QStringLiteral(" used ")
        + (isToday ? QStringLiteral("yet today") : QStringLiteral("on this day")) + QLatin1Char('.');
}

QStringList ComputerUsagePageViewModel::HeatShades(const QString& color)
{
    QStringList shades;
    for (int level = 0; level <= 5; ++level) {
        shades.append(HeatShade(color, level).name(QColor::HexArgb));
    }
    return shades;
}

// --- Chart records ---

StackedColumn ComputerUsagePageViewModel::Column(
    const PeriodColumn& column, const PeriodUsageReport& report, const UsageColors& colors)
{
    StackedColumn made;
    for (const ItemSeconds& segment : column.Segments) {
        made.Segments.push_back({ segment.Item.Name, segment.Seconds, colors.For(segment.Item) });
    }
    if (column.OtherSec > 0) {
        made.Segments.push_back({ kOtherName, column.OtherSec, UsageColors::kOther });
    }
    made.IsFuture = column.IsFuture;
    made.IsCurrent = column.Start <= report.Today && column.End >= report.Today;
    switch (report.Range.Period) {
    case UsagePeriod::Week:
        made.Label = Date(column.Start, "ddd");
        made.SubLabel = QString::number(column.Start.day());
        made.TipTitle = Date(column.Start, "ddd d MMM");
        break;
    case UsagePeriod::Month: {
        const int day = column.Start.day();
        made.Label = day == 1 || day % 5 == 0 ? QString::number(day) : QString();
        made.TipTitle = Date(column.Start, "ddd d MMM");
        break;
    }
    case UsagePeriod::AllTime:
        made.Label = Date(column.Start, "MMM");
        made.SubLabel = Date(column.Start, "yyyy");
        made.TipTitle = Date(column.Start, "MMMM yyyy") + QStringLiteral(", average day");
        break;
    }
    return made;
}

TrendBar ComputerUsagePageViewModel::TrendBarOf(const TrendDay& day)
{
    const bool isToday = day.Kind == TrendDayKind::Today;
    return { WeekdayName(static_cast<Qt::DayOfWeek>(day.Date.dayOfWeek())).left(1), day.Seconds,
        isToday ? QStringLiteral("Today, ") + Date(day.Date, "d MMM") : Date(day.Date, "ddd d MMM"), isToday,
        day.Kind == TrendDayKind::Empty || day.Kind == TrendDayKind::Future };
}

TrendBlock ComputerUsagePageViewModel::TrendBlockOf(const TrendWeek& week, QDate /*today*/)
{
    TrendBlock block;
    for (const TrendDay& day : week.Days) {
        block.Bars.push_back(TrendBarOf(day));
    }
    block.AverageSec = week.AverageSec;
    block.Change = week.Change;
    return block;
}

UsageBarList ComputerUsagePageViewModel::DayBarsOf(const DayUsageReport& report, const UsageColors& colors)
{
    UsageBarList bars;
    for (const ItemSeconds& named : report.Bars.Named) {
        bars.push_back({ named.Item.Name, named.Seconds, colors.For(named.Item), named.Item.Name });
    }
    if (report.Bars.OtherCount > 0) {
        const QString more = report.Bars.OtherCount == 1
            ? QStringLiteral("1 more")
            : QString::number(report.Bars.OtherCount) + QStringLiteral(" more");
        bars.push_back({ kOtherName, report.Bars.OtherSec, UsageColors::kOther,
            QStringLiteral("Other (") + more + QLatin1Char(')') });
    }
    return bars;
}

UsageLaneList ComputerUsagePageViewModel::DayLanesOf(const DayUsageReport& report, const UsageColors& colors)
{
    UsageLaneList lanes;
    for (const TimelineRow& row : report.Timeline) {
        lanes.push_back({ row.Item ? row.Item->Name : kOtherName, colors.For(row.Item), row.Blocks });
    }
    return lanes;
}

HeatRowList ComputerUsagePageViewModel::HeatRowsOf(const PeriodUsageReport& report)
{
    HeatRowList rows;
    for (const HeatDay& day : report.Heat) {
        const QString name = WeekdayName(day.Weekday);
        rows.push_back({ name.left(3), day.Date ? Date(*day.Date, "ddd d MMM") : QStringLiteral("Average ") + name,
            std::vector<int>(day.Hours.begin(), day.Hours.end()) });
    }
    return rows;
}

std::vector<LegendRowViewModel> ComputerUsagePageViewModel::LegendRowsOf(
    const PeriodUsageReport& report, const UsageColors& colors)
{
    std::vector<LegendRowViewModel> rows;
    const bool hasPick = report.Pick.has_value();
    for (const ItemSeconds& named : report.Legend.Named) {
        const bool picked = hasPick && named.Item == *report.Pick;
        rows.push_back({ named.Item, named.Item.Name, Format::Duration(named.Seconds), colors.For(named.Item), picked,
            hasPick && !picked });
    }
    if (report.Legend.OtherCount > 0) {
        rows.push_back({ std::nullopt, kOtherName, Format::Duration(report.Legend.OtherSec), UsageColors::kOther, false,
            hasPick });
    }
    return rows;
}

QString ComputerUsagePageViewModel::HeatNoteOf(const PeriodUsageReport& report)
{
    QStringList parts;
    if (report.Pick && !report.Pick->Name.isEmpty()) {
        parts.append(report.Pick->Name);
    }
    if (report.Range.Period != UsagePeriod::Week) {
        parts.append(QStringLiteral("average day"));
    }
    return parts.join(kDot);
}

UsageColors ComputerUsagePageViewModel::ColorsFor(const DayUsageReport& day, const PeriodUsageReport& period)
{
    UsageColors colors;
    std::vector<UsageItem> items;
    for (const ItemSeconds& named : period.Legend.Named) {
        items.push_back(named.Item);
    }
    colors.Assign(items);
    items.clear();
    for (const ItemSeconds& named : day.Bars.Named) {
        items.push_back(named.Item);
    }
    colors.Assign(items);
    return colors;
}

// --- Refresh ---

void ComputerUsagePageViewModel::Refresh()
{
    DayUsageReport day = m_query.Day(m_dayAnchor, m_dayFilter);
    PeriodUsageReport period = m_query.Period(m_period, m_periodAnchor, m_periodFilter, m_pick);
    m_lastDay = day;
    m_lastPeriod = period;
    m_dayAnchor = day.IsToday() ? std::nullopt : std::optional<QDate>(day.Day);
    m_pick = period.Pick;
    const UsageColors colors = ColorsFor(day, period);
    ShowDayReport(day, colors);
    ShowPeriodReport(period, colors);
    ShowTrendReport(m_query.Trend());
    emit pickChanged();
}

void ComputerUsagePageViewModel::ShowDayReport(const DayUsageReport& report, const UsageColors& colors)
{
    SetProperty(m_dayTitle, DayTitleFor(report.Day, report.Today), { "dayTitle" });
    SetProperty(m_daySub, DaySubFor(report.Day, report.Today), { "daySub" });
    SetProperty(m_canPrevDay, report.CanGoBack(), { "canPrevDay" });
    SetProperty(m_canNextDay, report.CanGoForward(), { "canNextDay" });
    SummaryViewModel summary = Summary(report.Summary, 1, QString(),
        DayComparison(report.Summary.TotalSec, report.PreviousSec, report.IsToday()), false);
    if (report.IsToday()) {
        summary = summary.WithLive(&m_screenTime, &m_session);
    }
    SetProperty(m_daySummary, summary, { "daySummary" });
    m_dayBars = DayBarsOf(report, colors);
    emit dayBarsChanged();
    m_dayLanes = DayLanesOf(report, colors);
    emit dayLanesChanged();
    if (m_dayZone.id().compare(report.Zone.id(), Qt::CaseInsensitive) != 0) {
        m_dayZone = report.Zone;
        emit dayZoneChanged();
    }
    SetProperty(m_dayLiveTs, report.LiveTs, { "dayLiveTs" });
    SetProperty(m_hasDayData, !report.Bars.Named.empty(), { "hasDayData" });
    SetProperty(m_dayEmptyText, DayEmptyText(m_dayFilter, report.IsToday()), { "dayEmptyText" });
}

void ComputerUsagePageViewModel::ShowPeriodReport(const PeriodUsageReport& report, const UsageColors& colors)
{
    SetProperty(m_showPeriodArrows, report.Range.Period != UsagePeriod::AllTime, { "showPeriodArrows" });
    SetProperty(m_canPrevPeriod, report.CanGoBack(), { "canPrevPeriod" });
    SetProperty(m_canNextPeriod, report.CanGoForward(), { "canNextPeriod" });
    const auto [title, sub] = PeriodHeading(report);
    SetProperty(m_periodTitle, title, { "periodTitle" });
    SetProperty(m_periodSub, sub, { "periodSub" });
    SetProperty(m_periodSummary,
        Summary(report.Summary, report.PassedDays(),
            Format::Duration(report.DailyAverageSec) + QStringLiteral(" a day"), PeriodComparison(report), true),
        { "periodSummary" });
    m_columns.clear();
    for (const PeriodColumn& column : report.Columns) {
        m_columns.push_back(Column(column, report, colors));
    }
    emit columnsChanged();
    const std::vector<LegendRowViewModel> rows = LegendRowsOf(report, colors);
    m_legend->Sync(rows);
    SetProperty(m_legendCaption,
        report.Pick ? QStringLiteral("Showing ") + report.Pick->Name : QStringLiteral("Click one to show it alone"),
        { "legendCaption" });
    SetProperty(m_hasPick, report.Pick.has_value(), { "hasPick" });
    SetProperty(m_hasPeriodData,
        std::any_of(rows.begin(), rows.end(), [](const LegendRowViewModel& row) { return row.IsClickable(); }),
        { "hasPeriodData" });
    SetProperty(m_periodEmptyText, PeriodEmptyText(report.Range.Period, m_periodFilter), { "periodEmptyText" });
    m_heatRows = HeatRowsOf(report);
    emit heatRowsChanged();
    SetHeatColor(report.Pick ? colors.For(report.Pick) : kDefaultHeat);
    SetProperty(m_heatNote, HeatNoteOf(report), { "heatNote" });
}

void ComputerUsagePageViewModel::ShowTrendReport(const TrendReport& report)
{
    const int days = report.DaysRecorded();
    SetProperty(m_showTrendHint, days <= 1, { "showTrendHint" });
    SetProperty(m_hasTrendChart, days >= 2, { "hasTrendChart" });
    SetProperty(m_trendShowStats, days >= 8, { "trendShowStats" });
    m_trendBlocks.clear();
    for (const TrendWeek& week : report.Weeks) {
        m_trendBlocks.push_back(TrendBlockOf(week, report.Today));
    }
    emit trendBlocksChanged();
}

void ComputerUsagePageViewModel::SetHeatColor(const QString& color)
{
    if (m_heatColor == color) {
        return;
    }
    m_heatColor = color;
    m_heatKey = HeatShades(color);
    emit heatKeyChanged();
    emit heatColorChanged();
}

QVariant ComputerUsagePageViewModel::dayLiveTsValue() const
{
    return m_dayLiveTs ? QVariant::fromValue(static_cast<qint64>(*m_dayLiveTs)) : QVariant();
}

// --- Live page ---

void ComputerUsagePageViewModel::OnShown()
{
    Refresh();
    m_screenTime.Refresh();
    m_session.Refresh();
    m_slowTick.Reset();
}

void ComputerUsagePageViewModel::OnSecond()
{
    m_screenTime.Refresh();
    m_session.OnSecond();
    if (m_lastDay && !m_lastDay->IsToday() && m_lastPeriod && !m_lastPeriod->IsCurrent()) {
        return;
    }
    if (m_slowTick.Next()) {
        Refresh();
    }
}

// --- Navigation ---

void ComputerUsagePageViewModel::setPeriodSectionActive(bool active)
{
    SetProperty(m_periodSectionActive, active, { "periodSectionActive", "isDayActive", "isPeriodActive" });
}

void ComputerUsagePageViewModel::stepBack()
{
    m_periodSectionActive ? PrevPeriod() : PrevDay();
}

void ComputerUsagePageViewModel::stepForward()
{
    m_periodSectionActive ? NextPeriod() : NextDay();
}

void ComputerUsagePageViewModel::PrevDay()
{
    setPeriodSectionActive(false);
    if (m_lastDay && m_lastDay->CanGoBack()) {
        m_dayAnchor = m_lastDay->Day.addDays(-1);
        Refresh();
    }
}

void ComputerUsagePageViewModel::NextDay()
{
    setPeriodSectionActive(false);
    if (m_lastDay && m_lastDay->CanGoForward()) {
        m_dayAnchor = m_lastDay->Day.addDays(1);
        Refresh();
    }
}

void ComputerUsagePageViewModel::PrevPeriod()
{
    setPeriodSectionActive(true);
    if (m_lastPeriod && m_lastPeriod->CanGoBack()) {
        m_periodAnchor = m_lastPeriod->Range.Start.addDays(-1);
        Refresh();
    }
}

void ComputerUsagePageViewModel::NextPeriod()
{
    setPeriodSectionActive(true);
    if (m_lastPeriod && m_lastPeriod->CanGoForward()) {
        m_periodAnchor = m_lastPeriod->Range.End.addDays(1);
        Refresh();
    }
}

void ComputerUsagePageViewModel::SetPeriod(UsagePeriod period)
{
    setPeriodSectionActive(true);
    SetPeriodValue(period);
    m_periodAnchor.reset();
    Refresh();
}

void ComputerUsagePageViewModel::SetDayFilter(UsageFilter filter)
{
    setPeriodSectionActive(false);
    SetDayFilterValue(filter);
    Refresh();
}

void ComputerUsagePageViewModel::SetPeriodFilter(UsageFilter filter)
{
    setPeriodSectionActive(true);
    SetPeriodFilterValue(filter);
    Refresh();
}

void ComputerUsagePageViewModel::PickLegend(const LegendRowViewModel* row)
{
    setPeriodSectionActive(true);
    if (row == nullptr || !row->Item) {
        return;
    }
    if (m_pick && *m_pick == *row->Item) {
        m_pick.reset();
    } else {
        m_pick = row->Item;
    }
    Refresh();
}

void ComputerUsagePageViewModel::ShowAll()
{
    setPeriodSectionActive(true);
    m_pick.reset();
    Refresh();
}

void ComputerUsagePageViewModel::SetDayFilterValue(UsageFilter filter)
{
    if (m_dayFilter == filter) {
        return;
    }
    m_dayFilter = filter;
    emit isDayAllChanged();
    emit isDayWebsitesChanged();
    emit isDayAppsChanged();
    emit isDayRuleAppsChanged();
    emit dayFilterChanged();
}

void ComputerUsagePageViewModel::SetPeriodValue(UsagePeriod period)
{
    if (m_period == period) {
        return;
    }
    m_period = period;
    emit isWeekChanged();
    emit isMonthChanged();
    emit isAllTimeChanged();
    emit periodChanged();
}

void ComputerUsagePageViewModel::SetPeriodFilterValue(UsageFilter filter)
{
    if (m_periodFilter == filter) {
        return;
    }
    m_periodFilter = filter;
    emit isPeriodAllChanged();
    emit isPeriodWebsitesChanged();
    emit isPeriodAppsChanged();
    emit isPeriodRuleAppsChanged();
    emit periodFilterChanged();
}

// --- Commands ---

RelayCommand* ComputerUsagePageViewModel::MakeCommand(
    RelayCommand*& slot, const char* what, std::function<void(const QVariant&)> action)
{
    if (slot == nullptr) {
        slot = new RelayCommand(QLatin1String(what), std::move(action), {}, this);
    }
    return slot;
}

ICommand* ComputerUsagePageViewModel::prevDayCommand()
{
    return MakeCommand(m_prevDay, "previous day failed", [this](const QVariant&) { PrevDay(); });
}

ICommand* ComputerUsagePageViewModel::nextDayCommand()
{
    return MakeCommand(m_nextDay, "next day failed", [this](const QVariant&) { NextDay(); });
}

ICommand* ComputerUsagePageViewModel::setDayFilterCommand()
{
    return MakeCommand(m_setDayFilter, "day filter failed",
        [this](const QVariant& filter) { SetDayFilter(static_cast<UsageFilter>(filter.toInt())); });
}

ICommand* ComputerUsagePageViewModel::setPeriodCommand()
{
    return MakeCommand(m_setPeriod, "period switch failed",
        [this](const QVariant& period) { SetPeriod(static_cast<UsagePeriod>(period.toInt())); });
}

ICommand* ComputerUsagePageViewModel::prevPeriodCommand()
{
    return MakeCommand(m_prevPeriod, "previous period failed", [this](const QVariant&) { PrevPeriod(); });
}

ICommand* ComputerUsagePageViewModel::nextPeriodCommand()
{
    return MakeCommand(m_nextPeriod, "next period failed", [this](const QVariant&) { NextPeriod(); });
}

ICommand* ComputerUsagePageViewModel::setPeriodFilterCommand()
{
    return MakeCommand(m_setPeriodFilter, "period filter failed",
        [this](const QVariant& filter) { SetPeriodFilter(static_cast<UsageFilter>(filter.toInt())); });
}

ICommand* ComputerUsagePageViewModel::pickLegendCommand()
{
    return MakeCommand(m_pickLegend, "legend pick failed", [this](const QVariant& index) {
        bool ok = false;
        const int at = index.toInt(&ok);
        PickLegend(ok ? m_legend->At(at) : nullptr);
    });
}

ICommand* ComputerUsagePageViewModel::showAllCommand()
{
    return MakeCommand(m_showAll, "show all failed", [this](const QVariant&) { ShowAll(); });
}

} // namespace qv
