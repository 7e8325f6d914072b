#include "UsageTimelineChart.h"

#include "reporting/Format.h"
#include "reporting/UsageTimeline.h"
#include "theme/ChartRender.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace qv {

namespace {
constexpr double kGridTop = 18;
constexpr double kBlockRadius = 3;
constexpr double kHitSlack = 2;
constexpr std::int64_t kRunGapSec = 300;
constexpr std::int64_t kLiveSlackSec = 5;
const QString kDot = QStringLiteral("  \u00B7  ");
} // namespace

std::optional<UsageTimelineChart::HourSpan> UsageTimelineChart::HourSpan::Of(
    const UsageLaneList& lanes, const QTimeZone& zone)
{
    std::optional<std::int64_t> earliest;
    std::optional<std::int64_t> latest;
    for (const UsageLane& lane : lanes) {
        for (const UsageBlock& block : lane.Blocks) {
            earliest = earliest ? std::min(*earliest, block.StartTs) : block.StartTs;
            latest = latest ? std::max(*latest, block.EndTs) : block.EndTs;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    const QDateTime local = QDateTime::fromSecsSinceEpoch(*earliest, zone);
    const QDateTime whole(local.date(), QTime(local.time().hour(), 0), zone);
    HourSpan span;
    span.Zone = zone;
    span.From = whole.isValid() ? whole.toSecsSinceEpoch() : *earliest - *earliest % 3600;
    if (span.From > *earliest) { // a whole hour that falls into a gap moves forward
        span.From -= 3600;
    }
    const std::int64_t length = *latest - span.From;
    span.Hours = std::max<int>(3, static_cast<int>((length + 3599) / 3600));
    span.LabelStep = span.Hours <= 6 ? 1 : span.Hours <= 14 ? 2 : 3;
    return span;
}

double UsageTimelineChart::HourSpan::X(std::int64_t instant, double left, double width) const
{
    return left + static_cast<double>(instant - From) * width / (static_cast<double>(Hours) * 3600.0);
}

UsageTimelineChart::UsageTimelineChart(QQuickItem* parent)
    : ChartItem(parent)
{
    Remeasure();
}

void UsageTimelineChart::setLanes(const QVariant& lanes)
{
    SetLanes(lanes.value<UsageLaneList>());
}

void UsageTimelineChart::SetLanes(UsageLaneList lanes)
{
    m_lanes = std::move(lanes);
    Remeasure();
    emit lanesChanged();
}

void UsageTimelineChart::setZone(const QVariant& zone)
{
    if (zone.canConvert<QTimeZone>()) {
        SetZone(zone.value<QTimeZone>());
    }
}

void UsageTimelineChart::SetZone(const QTimeZone& zone)
{
    if (zone == m_zone || !zone.isValid()) {
        return;
    }
    m_zone = zone;
    update();
    emit zoneChanged();
}

QVariant UsageTimelineChart::liveTs() const
{
    return m_liveTs ? QVariant::fromValue(static_cast<qint64>(*m_liveTs)) : QVariant();
}

void UsageTimelineChart::setLiveTs(const QVariant& liveTs)
{
    bool ok = false;
    const qint64 value = liveTs.toLongLong(&ok);
    SetLiveTs(liveTs.isValid() && !liveTs.isNull() && ok ? std::optional<std::int64_t>(value) : std::nullopt);
}

void UsageTimelineChart::SetLiveTs(std::optional<std::int64_t> liveTs)
{
    if (liveTs == m_liveTs) {
        return;
    }
    m_liveTs = liveTs; // read only by the hit test: no redraw
    emit liveTsChanged();
}

double UsageTimelineChart::DesiredHeight() const
{
    return m_lanes.empty() ? 0 : static_cast<double>(m_lanes.size()) * kLanePitch + kLanesTop + 4;
}

double UsageTimelineChart::PlotWidth() const
{
    return std::max(1.0, width() - kPlotLeft);
}

QString UsageTimelineChart::Clock(std::int64_t instant) const
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(instant, m_zone);
    const QTime time = local.time();
    return Format::TimeOfDay(std::chrono::seconds(time.msecsSinceStartOfDay() / 1000));
}

std::pair<double, double> UsageTimelineChart::BlockX(const HourSpan& span, const UsageBlock& block) const
{
    const double x1 = span.X(block.StartTs, kPlotLeft, PlotWidth());
    const double x2 = span.X(block.EndTs, kPlotLeft, PlotWidth());
    return { x1, std::max(x2 - x1, kMinBlockWidth) };
}

std::optional<TipSessions> UsageTimelineChart::SessionsAround(
    const std::vector<UsageBlock>& blocks, const UsageBlock& block) const
{
    const std::vector<UsageBlock> run = UsageTimeline::RunAround(blocks, block, kRunGapSec);
    if (run.size() < 2) {
        return std::nullopt;
    }
    const int n = static_cast<int>(run.size());
    const int k = static_cast<int>(std::find(run.begin(), run.end(), block) - run.begin());
    const int first = std::max(0, k - 2);
    const int last = std::min(k + 2, n - 1);
    TipSessions sessions;
    long long total = 0;
    for (const UsageBlock& each : run) {
        total += each.EndTs - each.StartTs;
    }
    for (int i = first; i <= last; ++i) {
        const UsageBlock& row = run[static_cast<std::size_t>(i)];
        sessions.Rows.push_back({ Clock(row.StartTs), Format::Duration(row.Seconds()), i == k });
    }
    sessions.Caption = QString::number(n) + QStringLiteral(" sessions in a row") + kDot
        + Format::Duration(static_cast<int>(std::min<long long>(total, INT_MAX)));
    sessions.Earlier = first;
    sessions.Later = n - last - 1;
    return sessions;
}

std::optional<ChartTip> UsageTimelineChart::TipAt(QPointF point) const
{
    const auto span = HourSpan::Of(m_lanes, m_zone);
    if (m_lanes.empty() || !span || point.y() < kLanesTop) {
        return std::nullopt;
    }
    const double index = std::floor((point.y() - kLanesTop) / kLanePitch);
    if (index >= static_cast<double>(m_lanes.size())) {
        return std::nullopt;
    }
    const UsageLane& lane = m_lanes[static_cast<std::size_t>(index)];
    for (const UsageBlock& block : lane.Blocks) {
        const double x1 = span->X(block.StartTs, kPlotLeft, PlotWidth());
        const double x2 = span->X(block.EndTs, kPlotLeft, PlotWidth());
        if (point.x() < x1 - kHitSlack || point.x() > std::max(x2, x1 + kMinBlockWidth) + kHitSlack) {
            continue;
        }
        const bool live = m_liveTs && block.EndTs >= *m_liveTs - kLiveSlackSec;
        ChartTip tip;
        tip.Title = block.Item.Name;
        tip.Detail = Clock(block.StartTs) + QStringLiteral(" \u2013 ")
            + (live ? QStringLiteral("now") : Clock(block.EndTs)) + kDot + Format::Duration(block.Seconds());
        tip.Sessions = SessionsAround(lane.Blocks, block);
        tip.Live = live;
        return tip;
    }
    return std::nullopt;
}

void UsageTimelineChart::DrawHours(
    QPainter& painter, const HourSpan& span, double left, double width, double bottom) const
{
    const QPen light(Brush("ChartGrid"), 1);
    const QPen strong(Brush("ChartGridStrong"), 1);
    const QColor faint = Brush("Faint");
    const QLocale invariant = QLocale::c();
    for (int i = 0; i <= span.Hours; ++i) {
        const std::int64_t instant = span.From + static_cast<std::int64_t>(i) * 3600;
        const double x = std::round(span.X(instant, left, width)) + 0.5;
        const bool isStrong = i % span.LabelStep == 0;
        painter.setPen(isStrong ? strong : light);
        painter.drawLine(QPointF(x, kGridTop), QPointF(x, bottom));
        if (!isStrong || i >= span.Hours) {
            continue;
        }
        const QDateTime local = QDateTime::fromSecsSinceEpoch(instant, span.Zone);
        const QString words = invariant.toString(local.time(), QStringLiteral("h AP"));
        const auto label = ChartRender::Cached({ ChartRender::TextStyle::HourTick, words, 11, faint, 400, 0 });
        const double lowest = kPlotLeft - 4;
        const double highest = this->width() - label->Width();
        // Too narrow for any allowed place: keep the label at the plot's left.
        const double labelLeft = highest < lowest ? lowest : std::clamp(x - label->Width() / 2, lowest, highest);
        label->Draw(painter, QPointF(labelLeft, 0));
    }
}

void UsageTimelineChart::Render(QPainter& painter)
{
    const auto span = HourSpan::Of(m_lanes, m_zone);
    if (m_lanes.empty() || !span) {
        return;
    }
    const double plotWidth = PlotWidth();
    DrawHours(painter, *span, kPlotLeft, plotWidth, static_cast<double>(m_lanes.size()) * kLanePitch + kLanesTop);
    const QColor text = Brush("Text");
    for (std::size_t i = 0; i < m_lanes.size(); ++i) {
        const UsageLane& lane = m_lanes[i];
        const double centre = static_cast<double>(i) * kLanePitch + kLanesTop + kLanePitch / 2;
        const auto label
            = ChartRender::Cached({ ChartRender::TextStyle::Fit, lane.Label, 12.5, text, 400, kLabelWidth });
        label->Draw(painter, QPointF(0, centre - label->Height() / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Opaque(lane.Color));
        for (const UsageBlock& block : lane.Blocks) {
            const auto [x1, blockWidth] = BlockX(*span, block);
            painter.drawRoundedRect(
                QRectF(x1, centre - kBlockHeight / 2, blockWidth, kBlockHeight), kBlockRadius, kBlockRadius);
        }
    }
}

} // namespace qv
