#include "DailyTrendChart.h"

#include "ChartShapes.h"
#include "reporting/Format.h"
#include "theme/ChartRender.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr double kGap = 8;
constexpr double kBarRadius = 4;

double Height(const QString& words)
{
    return ChartRender::Cached(
        { ChartRender::TextStyle::Plain, words, 12, QColor::fromRgba(ChartRender::FallbackColor), 400, 0 })
        ->Height();
}
} // namespace

DailyTrendChart::DailyTrendChart(QQuickItem* parent)
    : ChartItem(parent)
{
    Remeasure();
}

void DailyTrendChart::setBlocks(const QVariant& blocks)
{
    SetBlocks(blocks.value<TrendBlockList>());
}

void DailyTrendChart::SetBlocks(TrendBlockList blocks)
{
    m_blocks = std::move(blocks);
    update();
    emit blocksChanged();
}

void DailyTrendChart::setShowWeekStats(bool show)
{
    if (m_showWeekStats == show) {
        return;
    }
    m_showWeekStats = show;
    update();
    emit showWeekStatsChanged();
}

double DailyTrendChart::DesiredHeight() const
{
    return Height(QStringLiteral("0%")) + kGap + kPlotHeight + kGap + Height(QStringLiteral("M"));
}

QRectF DailyTrendChart::Plot() const
{
    return { kPlotLeft, Height(QStringLiteral("0%")) + kGap, std::max(0.0, width() - kPlotLeft), kPlotHeight };
}

double DailyTrendChart::BlockWidth() const
{
    if (m_blocks.empty()) {
        return 0;
    }
    const double count = static_cast<double>(m_blocks.size());
    return std::max(0.0, (Plot().width() - (count - 1) * kWeekGap) / count);
}

TimeAxis DailyTrendChart::Axis() const
{
    int largest = 0;
    for (const TrendBlock& block : m_blocks) {
        for (const TrendBar& bar : block.Bars) {
            largest = std::max(largest, bar.Seconds);
        }
    }
    return TimeAxis::For(largest);
}

QString DailyTrendChart::BadgeText(std::optional<double> change)
{
    if (!change || !std::isfinite(*change)) {
        return {};
    }
    const double percent = std::nearbyint(std::abs(*change) * 100);
    if (percent == 0) {
        return {};
    }
    return (*change < 0 ? QStringLiteral("\u25BC ") : QStringLiteral("\u25B2 "))
        + QString::number(static_cast<long long>(percent)) + QLatin1Char('%');
}

void DailyTrendChart::DrawAverage(QPainter& painter, const TimeAxis& axis, const QRectF& plot, const TrendBlock& block,
    double left, double width) const
{
    if (!block.AverageSec || *block.AverageSec < 1) {
        return;
    }
    const double y = std::round(axis.Y(plot, *block.AverageSec)) + 0.5;
    QPen pen(Brush("Faint"), 1);
    pen.setDashPattern({ 2, 3 });
    painter.setPen(pen);
    painter.drawLine(QPointF(left, y), QPointF(left + width, y));
}

void DailyTrendChart::DrawBadge(
    QPainter& painter, const TrendBlock& block, double left, double width, double plotTop) const
{
    const QString text = BadgeText(block.Change);
    if (text.isEmpty()) {
        return;
    }
    const QColor paint = *block.Change < 0 ? Brush("Good") : Brush("Accent");
    const auto badge = ChartRender::Cached({ ChartRender::TextStyle::Plain, text, 12, paint, 600, 0 });
    badge->Draw(painter, QPointF(left + (width - badge->Width()) / 2, plotTop - kGap - badge->Height()));
}

std::optional<ChartTip> DailyTrendChart::TipAt(QPointF point) const
{
    if (m_blocks.empty() || point.x() < kPlotLeft) {
        return std::nullopt;
    }
    const QRectF plot = Plot();
    const double blockWidth = BlockWidth();
    const double slot = blockWidth / 7;
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const double left = plot.left() + static_cast<double>(i) * (blockWidth + kWeekGap);
        if (point.x() < left || point.x() > left + blockWidth) {
            continue;
        }
        const TrendBlock& block = m_blocks[i];
        if (block.Bars.empty() || slot <= 0) {
            return std::nullopt;
        }
        const auto last = static_cast<double>(block.Bars.size() - 1);
        const double day = std::min(std::floor((point.x() - left) / slot), last);
        const TrendBar& bar = block.Bars[static_cast<std::size_t>(std::max(0.0, day))];
        if (bar.IsEmpty) {
            return std::nullopt;
        }
        return ChartTip { bar.Tip, Format::Duration(bar.Seconds), std::nullopt, false };
    }
    return std::nullopt;
}

void DailyTrendChart::Render(QPainter& painter)
{
    if (m_blocks.empty()) {
        return;
    }
    const QRectF plot = Plot();
    const TimeAxis axis = Axis();
    axis.Draw(painter, plot, this);
    const double blockWidth = BlockWidth();
    const double slot = blockWidth / 7;
    const double barWidth = std::clamp(slot * 0.62, 3.0, 20.0);
    const QColor accent = Brush("Accent");
    const QColor passive = Brush("Passive");
    const QColor text = Brush("Text");
    const QColor sub = Brush("ChartSub");
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const TrendBlock& block = m_blocks[i];
        const double left = plot.left() + static_cast<double>(i) * (blockWidth + kWeekGap);
        for (std::size_t j = 0; j < block.Bars.size(); ++j) {
            const TrendBar& bar = block.Bars[j];
            const double centre = left + static_cast<double>(j) * slot + slot / 2;
            if (!bar.IsEmpty && bar.Seconds > 0) {
                const double top = std::min(plot.bottom() - 2, axis.Y(plot, bar.Seconds));
                painter.setPen(Qt::NoPen);
                painter.setBrush(bar.IsToday ? accent : passive);
                painter.drawPath(ChartShapes::TopRounded(
                    QRectF(centre - barWidth / 2, top, barWidth, plot.bottom() - top), kBarRadius));
            }
            const auto label = ChartRender::Cached(
                { ChartRender::TextStyle::Plain, bar.Label, 12, bar.IsToday ? text : sub, bar.IsToday ? 600 : 400, 0 });
            label->Draw(painter, QPointF(centre - label->Width() / 2, plot.bottom() + kGap));
        }
        if (m_showWeekStats) {
            DrawAverage(painter, axis, plot, block, left, blockWidth);
            DrawBadge(painter, block, left, blockWidth, plot.top());
        }
    }
}

} // namespace qv
