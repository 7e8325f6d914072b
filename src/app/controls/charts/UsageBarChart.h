#pragma once

#include "ChartItem.h"
#include "viewmodels/usage/ChartRecords.h"

#include <QRectF>
#include <QVariant>

namespace qv {

// The time per item of one day as vertical bars on a duration axis: the value above each bar, the
// name below it. The whole slot of a bar counts for its tooltip.
class UsageBarChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    // A UsageBarList.
    Q_PROPERTY(QVariant bars READ bars WRITE setBars NOTIFY barsChanged)

public:
    static constexpr double kPlotLeft = 32;
    static constexpr double kPlotHeight = 180;
    static constexpr double kBarWidth = 30;

    explicit UsageBarChart(QQuickItem* parent = nullptr);

    QVariant bars() const { return QVariant::fromValue(m_bars); }
    void setBars(const QVariant& bars);
    void SetBars(UsageBarList bars);

    QRectF Plot() const;
    double SlotWidth() const;
    std::optional<ChartTip> TipAt(QPointF point) const override;
    double DesiredHeight() const override;
    void Render(QPainter& painter) override;

signals:
    void barsChanged();

private:
    static double TextHeight();
    UsageBarList m_bars;
};

} // namespace qv
