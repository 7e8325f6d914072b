#include "HourHeatmap.h"

#include "reporting/Format.h"
#include "theme/ChartRender.h"

#include <QPainter>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr double kRightRoom = 92;
constexpr double kCellRadius = 4;
constexpr int kFirstHour = 5;
} // namespace

HourHeatmap::HourHeatmap(QQuickItem* parent)
    : ChartItem(parent)
{
    Remeasure();
}

void HourHeatmap::setRows(const QVariant& rows)
{
    SetRows(rows.value<HeatRowList>());
}

void HourHeatmap::SetRows(HeatRowList rows)
{
    m_rows = std::move(rows);
    Remeasure();
    emit rowsChanged();
}

void HourHeatmap::setColor(const QString& color)
{
    if (m_color == color) {
        return;
    }
    m_color = color;
    update();
    emit colorChanged();
}

int HourHeatmap::Step(int seconds, int largest)
{
    if (seconds <= 0) {
        return 0;
    }
    const long long scaled = static_cast<long long>(seconds) * 5;
    const long long divisor = std::max(1, largest);
    const long long level = (scaled + divisor - 1) / divisor;
    return static_cast<int>(std::clamp<long long>(level, 1, 5));
}

QString HourHeatmap::HourLabel(int hour)
{
    const int h = ((hour % 24) + 24) % 24;
    const int twelve = h % 12 == 0 ? 12 : h % 12;
    return QString::number(twelve) + (h < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

double HourHeatmap::CellWidth() const
{
    return std::max(4.0, (width() - kLeft - kRightRoom) / 24);
}

double HourHeatmap::DesiredHeight() const
{
    return m_rows.empty() ? 0 : static_cast<double>(m_rows.size()) * kRowPitch + kTop;
}

int HourHeatmap::SecondsAt(const HeatRow& row, int hour)
{
    return hour >= 0 && static_cast<std::size_t>(hour) < row.Seconds.size()
        ? row.Seconds[static_cast<std::size_t>(hour)]
        : 0;
}

std::optional<ChartTip> HourHeatmap::TipAt(QPointF point) const
{
    if (m_rows.empty() || point.x() < kLeft || point.y() < kTop) {
        return std::nullopt;
    }
    const double pitch = CellWidth() + kCellGap;
    const double row = std::floor((point.y() - kTop) / kRowPitch);
    const double column = std::floor((point.x() - kLeft) / pitch);
    if (row >= static_cast<double>(m_rows.size()) || column < 0 || column > 23) {
        return std::nullopt;
    }
    const HeatRow& heat = m_rows[static_cast<std::size_t>(row)];
    const int hour = (static_cast<int>(column) + kFirstHour) % 24;
    return ChartTip { heat.TipLabel + QStringLiteral("  \u00B7  ") + HourLabel(hour) + QStringLiteral(" \u2013 ")
            + HourLabel((hour + 1) % 24),
        Format::Duration(SecondsAt(heat, hour)), std::nullopt, false };
}

void HourHeatmap::Render(QPainter& painter)
{
    if (m_rows.empty()) {
        return;
    }
    const double cell = CellWidth();
    const double pitch = cell + kCellGap;
    int largest = 0;
    for (const HeatRow& row : m_rows) {
        for (const int seconds : row.Seconds) {
            largest = std::max(largest, seconds);
        }
    }
    const QColor faint = Brush("Faint");
    for (int offset = 0; offset <= 21; offset += 3) {
        const auto label = ChartRender::Cached(
            { ChartRender::TextStyle::Plain, HourLabel((offset + kFirstHour) % 24), 11, faint, 400, 0 });
        label->Draw(painter, QPointF(kLeft + offset * pitch, 0));
    }
    const QColor muted = Brush("Muted");
    const int scale = largest < 2 ? 1 : largest;
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const HeatRow& row = m_rows[i];
        const double top = static_cast<double>(i) * kRowPitch + kTop;
        const auto label = ChartRender::Cached({ ChartRender::TextStyle::Plain, row.Label, 12, muted, 400, 0 });
        label->Draw(painter, QPointF(0, top + (kCellHeight - label->Height()) / 2));
        for (int d = 0; d < 24; ++d) {
            const int hour = (d + kFirstHour) % 24;
            painter.setBrush(Shade(m_color, Step(SecondsAt(row, hour), scale)));
            painter.drawRoundedRect(QRectF(kLeft + d * pitch, top, cell, kCellHeight), kCellRadius, kCellRadius);
        }
    }
}

} // namespace qv
