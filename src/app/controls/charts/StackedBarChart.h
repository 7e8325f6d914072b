#pragma once

#include "ChartItem.h"
#include "TimeAxis.h"
#include "viewmodels/usage/ChartRecords.h"

#include <QRectF>
#include <QVariant>

namespace qv {

// The usage of a period as one stacked column per day or month, one coloured piece per item, with
// the column's total above it and a two-line label below it. Hovering a piece names its item and
// time; hovering beside the column gives the column's total.
class StackedBarChart : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    // A StackedColumnList.
    Q_PROPERTY(QVariant columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    static constexpr double kPlotLeft = 34;
    static constexpr double kPlotHeight = 350;

    explicit StackedBarChart(QQuickItem* parent = nullptr);

    QVariant columns() const { return QVariant::fromValue(m_columns); }
    void setColumns(const QVariant& columns);
    void SetColumns(StackedColumnList columns);
    const StackedColumnList& Columns() const { return m_columns; }

    QRectF Plot() const;
    double SlotWidth() const;
    // The slot × 0.6, held between 4 and 34.
    double ColumnWidth() const;
    TimeAxis Axis() const;
    // One rectangle per drawn piece of a column (segments with seconds > 0), bottom first.
    std::vector<QRectF> Pieces(
        const TimeAxis& axis, const QRectF& plot, const StackedColumn& column, double left, double width) const;
    // Draws a column's pieces and returns the top of the stack (the plot's bottom without pieces).
    double DrawPieces(QPainter& painter, const TimeAxis& axis, const QRectF& plot, const StackedColumn& column,
        double left, double width) const;
    std::optional<ChartTip> TipAt(QPointF point) const override;
    double DesiredHeight() const override;
    void Render(QPainter& painter) override;

signals:
    void columnsChanged();

private:
    StackedColumnList m_columns;
};

} // namespace qv
