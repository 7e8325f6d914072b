#include "UsageBarChart.h"

#include "ChartShapes.h"
#include "TimeAxis.h"
#include "reporting/Format.h"
#include "theme/ChartRender.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

namespace {
constexpr double kGap = 8;
constexpr double kRadius = 5;
} // namespace

UsageBarChart::UsageBarChart(QQuickItem* parent)
    : ChartItem(parent)
{
    Remeasure();
}

void UsageBarChart::setBars(const QVariant& bars)
{
    SetBars(bars.value<UsageBarList>());
}

void UsageBarChart::SetBars(UsageBarList bars)
{
    m_bars = std::move(bars);
    update();
    emit barsChanged();
}

double UsageBarChart::TextHeight()
{
    return ChartRender::Cached({ ChartRender::TextStyle::Plain, QStringLiteral("0m"), 12,
                                   QColor::fromRgba(ChartRender::FallbackColor), 400, 0 })
        ->Height();
}

double UsageBarChart::DesiredHeight() const
{
    return 2 * TextHeight() + kGap + kPlotHeight + kGap;
}

QRectF UsageBarChart::Plot() const
{
    return { kPlotLeft, TextHeight() + kGap, std::max(0.0, width() - kPlotLeft), kPlotHeight };
}

double UsageBarChart::SlotWidth() const
{
    return m_bars.empty() ? 0 : Plot().width() / static_cast<double>(m_bars.size());
}

std::optional<ChartTip> UsageBarChart::TipAt(QPointF point) const
{
    if (m_bars.empty() || point.x() < kPlotLeft) {
        return std::nullopt;
    }
    const double slot = SlotWidth();
    if (slot <= 0) {
        return std::nullopt;
    }
    const double index = std::floor((point.x() - Plot().left()) / slot);
    if (index < 0 || index >= static_cast<double>(m_bars.size())) {
        return std::nullopt;
    }
    const UsageBar& bar = m_bars[static_cast<std::size_t>(index)];
    return ChartTip { bar.TipTitle, Format::Duration(bar.Seconds), std::nullopt, false };
}

void UsageBarChart::Render(QPainter& painter)
{
    if (m_bars.empty()) {
        return;
    }
    const QRectF plot = Plot();
    int largest = 0;
    for (const UsageBar& bar : m_bars) {
        largest = std::max(largest, bar.Seconds);
    }
    const TimeAxis axis = TimeAxis::For(largest);
    axis.Draw(painter, plot, this);

    const double slot = SlotWidth();
    const QColor muted = Brush("Muted");
    const QColor text = Brush("Text");
    const double bottom = plot.bottom();
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const UsageBar& bar = m_bars[i];
        const double centre = plot.left() + static_cast<double>(i) * slot + slot / 2;
        const double top = bar.Seconds <= 0 ? bottom : std::min(bottom - 2, axis.Y(plot, bar.Seconds));
        if (bar.Seconds > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Opaque(bar.Color));
            painter.drawPath(
                ChartShapes::TopRounded(QRectF(centre - kBarWidth / 2, top, kBarWidth, bottom - top), kRadius));
        }
        const auto value
            = ChartRender::Cached({ ChartRender::TextStyle::Figure, Format::Duration(bar.Seconds), 12, muted, 600, 0 });
        value->Draw(painter, QPointF(centre - value->Width() / 2, top - kGap - value->Height()));
        const auto name
            = ChartRender::Cached({ ChartRender::TextStyle::Fit, bar.Label, 12, text, 400, std::max(1.0, slot - 6) });
        name->Draw(painter, QPointF(centre - name->Width() / 2, bottom + kGap));
    }
}

} // namespace qv
