#pragma once

#include "ChartItem.h"
#include "TimeAxis.h"
#include "viewmodels/usage/ChartRecords.h"

#include <QRectF>
#include <QVariant>

namespace qv {

// Screen time per day over several weeks: one block per week with seven day bars on a common axis,
// today's bar in the accent colour; optionally each week's daily average as a dashed line and its
// change against the week before as a badge.
class DailyTrendChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    // A TrendBlockList.
    Q_PROPERTY(QVariant blocks READ blocks WRITE setBlocks NOTIFY blocksChanged)
    Q_PROPERTY(bool showWeekStats READ showWeekStats WRITE setShowWeekStats NOTIFY showWeekStatsChanged)

public:
    static constexpr double kPlotLeft = 34;
    static constexpr double kPlotHeight = 200;
    static constexpr double kWeekGap = 20;

    explicit DailyTrendChart(QQuickItem* parent = nullptr);

    QVariant blocks() const { return QVariant::fromValue(m_blocks); }
    void setBlocks(const QVariant& blocks);
    void SetBlocks(TrendBlockList blocks);
    bool showWeekStats() const { return m_showWeekStats; }
    void setShowWeekStats(bool show);

    QRectF Plot() const;
    double BlockWidth() const;
    TimeAxis Axis() const;
    // The badge text of a change: "▲ 12%" / "▼ 50%", or empty when the rounded percent is 0 or there
    // is no change.
    static QString BadgeText(std::optional<double> change);
    void DrawAverage(QPainter& painter, const TimeAxis& axis, const QRectF& plot, const TrendBlock& block, double left,
        double width) const;
    void DrawBadge(QPainter& painter, const TrendBlock& block, double left, double width, double plotTop) const;
    std::optional<ChartTip> TipAt(QPointF point) const override;
    double DesiredHeight() const override;
    void Render(QPainter& painter) override;

signals:
    void blocksChanged();
    void showWeekStatsChanged();

private:
    TrendBlockList m_blocks;
    bool m_showWeekStats = false;
};

} // namespace qv
