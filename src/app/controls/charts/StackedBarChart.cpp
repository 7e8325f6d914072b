#include "StackedBarChart.h"

#include "ChartShapes.h"
#include "reporting/Format.h"
#include "theme/ChartRender.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr double kGap = 8;
constexpr double kTopRadius = 5;
constexpr double kPieceGap = 2;
constexpr double kTotalSlotMin = 44;
constexpr double kHitSlack = 2;

double Height(const QString& words, double size)
{
    return ChartRender::Cached(
        { ChartRender::TextStyle::Plain, words, size, QColor::fromRgba(ChartRender::FallbackColor), 400, 0 })
        ->Height();
}

double H12()
{
    return Height(QStringLiteral("0m"), 12);
}

double H11()
{
    return Height(QStringLiteral("0"), 11);
}
} // namespace

StackedBarChart::StackedBarChart(QQuickItem* parent)
    : ChartItem(parent)
{
    Remeasure();
}

void StackedBarChart::setColumns(const QVariant& columns)
{
    SetColumns(columns.value<StackedColumnList>());
}

void StackedBarChart::SetColumns(StackedColumnList columns)
{
    m_columns = std::move(columns);
    update();
    emit columnsChanged();
}

double StackedBarChart::DesiredHeight() const
{
    return H12() + kGap + kPlotHeight + kGap + H12() + H11();
}

QRectF StackedBarChart::Plot() const
{
    return { kPlotLeft, H12() + kGap, std::max(0.0, width() - kPlotLeft), kPlotHeight };
}

double StackedBarChart::SlotWidth() const
{
    return m_columns.empty() ? 0 : Plot().width() / static_cast<double>(m_columns.size());
}

double StackedBarChart::ColumnWidth() const
{
    return std::clamp(SlotWidth() * 0.6, 4.0, 34.0);
}

TimeAxis StackedBarChart::Axis() const
{
    int largest = 0;
    for (const StackedColumn& column : m_columns) {
        largest = std::max(largest, column.TotalSec());
    }
    return TimeAxis::For(largest);
}

std::vector<QRectF> StackedBarChart::Pieces(
    const TimeAxis& axis, const QRectF& plot, const StackedColumn& column, double left, double width) const
{
    // A piece starts where its seconds start on the axis, but never lower than the top of the piece
    // under it, and takes at least one unit above its bottom: a piece of a few seconds stays visible
    // and its neighbours stay 2 units away from it.
    std::vector<QRectF> pieces;
    long long sum = 0;
    for (const StackedSegment& segment : column.Segments) {
        if (segment.Seconds <= 0) {
            continue;
        }
        double lower = axis.Y(plot, static_cast<double>(sum));
        if (!pieces.empty()) {
            lower = std::min(lower, pieces.back().top());
        }
        sum += segment.Seconds;
        const double bottom = pieces.empty() ? lower : lower - kPieceGap;
        const double upper = std::min(axis.Y(plot, static_cast<double>(sum)), bottom - 1);
        pieces.emplace_back(left, upper, width, bottom - upper);
    }
    return pieces;
}

double StackedBarChart::DrawPieces(QPainter& painter, const TimeAxis& axis, const QRectF& plot,
    const StackedColumn& column, double left, double width) const
{
    const std::vector<QRectF> pieces = Pieces(axis, plot, column, left, width);
    painter.setPen(Qt::NoPen);
    std::size_t drawn = 0;
    for (const StackedSegment& segment : column.Segments) {
        if (segment.Seconds <= 0) {
            continue;
        }
        const QRectF& piece = pieces[drawn++];
        painter.setBrush(Opaque(segment.Color));
        if (drawn == pieces.size()) {
            painter.drawPath(ChartShapes::TopRounded(piece, std::min(kTopRadius, width / 2)));
        } else {
            painter.drawRect(piece);
        }
    }
    return pieces.empty() ? plot.bottom() : pieces.back().top();
}

std::optional<ChartTip> StackedBarChart::TipAt(QPointF point) const
{
    if (m_columns.empty() || point.x() < kPlotLeft) {
        return std::nullopt;
    }
    const QRectF plot = Plot();
    const double slot = SlotWidth();
    if (slot <= 0) {
        return std::nullopt;
    }
    const double index = std::floor((point.x() - plot.left()) / slot);
    if (index < 0 || index >= static_cast<double>(m_columns.size())) {
        return std::nullopt;
    }
    const StackedColumn& column = m_columns[static_cast<std::size_t>(index)];
    if (column.IsFuture) {
        return std::nullopt;
    }
    const ChartTip whole { column.TipTitle, Format::Duration(column.TotalSec()), std::nullopt, false };
    const double width = ColumnWidth();
    const double centre = plot.left() + index * slot + slot / 2;
    if (std::abs(point.x() - centre) > width / 2 + kHitSlack) {
        return whole;
    }
    const TimeAxis axis = Axis();
    long long sum = 0;
    for (const StackedSegment& segment : column.Segments) {
        if (segment.Seconds <= 0) {
            continue;
        }
        const double lower = axis.Y(plot, static_cast<double>(sum));
        sum += segment.Seconds;
        const double upper = axis.Y(plot, static_cast<double>(sum));
        if (upper - 1 <= point.y() && point.y() <= lower + 1) {
            return ChartTip { column.TipTitle,
                segment.Name + QStringLiteral("  \u00B7  ") + Format::Duration(segment.Seconds), std::nullopt, false };
        }
    }
    return whole;
}

void StackedBarChart::Render(QPainter& painter)
{
    if (m_columns.empty()) {
        return;
    }
    const QRectF plot = Plot();
    const TimeAxis axis = Axis();
    axis.Draw(painter, plot, this);
    const double slot = SlotWidth();
    const double width = ColumnWidth();
    const QColor muted = Brush("Muted");
    const QColor text = Brush("Text");
    const QColor sub = Brush("ChartSub");
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const StackedColumn& column = m_columns[i];
        const double centre = plot.left() + static_cast<double>(i) * slot + slot / 2;
        const double top = DrawPieces(painter, axis, plot, column, centre - width / 2, width);
        if (slot >= kTotalSlotMin && column.TotalSec() > 0) {
            const auto total = ChartRender::Cached(
                { ChartRender::TextStyle::Figure, Format::Duration(column.TotalSec()), 12, muted, 600, 0 });
            total->Draw(painter, QPointF(centre - total->Width() / 2, top - kGap - total->Height()));
        }
        if (!column.Label.isEmpty()) {
            const auto label = ChartRender::Cached(
                { ChartRender::TextStyle::Plain, column.Label, 12, text, column.IsCurrent ? 600 : 400, 0 });
            const double labelTop = plot.bottom() + kGap;
            label->Draw(painter, QPointF(centre - label->Width() / 2, labelTop));
            const auto subLabel
                = ChartRender::Cached({ ChartRender::TextStyle::Plain, column.SubLabel, 11, sub, 400, 0 });
            subLabel->Draw(painter, QPointF(centre - subLabel->Width() / 2, labelTop + label->Height()));
        }
    }
}

} // namespace qv
