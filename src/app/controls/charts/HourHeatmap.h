#pragma once

#include "ChartItem.h"
#include "theme/ChartRender.h"
#include "viewmodels/usage/ChartRecords.h"

#include <QColor>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace qv {

// At which hours of the day the computer is used: one row per entry, 24 columns from 5 AM to 4 AM,
// each cell tinted in one colour at one of six strengths relative to the busiest cell.
class HourHeatmap : public ChartItem {
    Q_OBJECT
    QML_ELEMENT
    // A HeatRowList.
    Q_PROPERTY(QVariant rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)

public:
    static constexpr double kLeft = 48;
    static constexpr double kTop = 20;
    static constexpr double kCellHeight = 20;
    static constexpr double kRowPitch = 25;
    static constexpr double kCellGap = 4;
    // Opacity of the tint per level 0..5.

    explicit HourHeatmap(QQuickItem* parent = nullptr);

    QVariant rows() const { return QVariant::fromValue(m_rows); }
    void setRows(const QVariant& rows);
    void SetRows(HeatRowList rows);
    QString color() const { return m_color; }
    void setColor(const QString& color);

    // The colour with its alpha replaced by the strength of the level (held to 0..5).
    static QColor Shade(const QString& color, int level) { return HeatShade(color, level); }
    // 0 for no use; else seconds × 5 ÷ largest rounded up, held to 1..5.
    static int Step(int seconds, int largest);
    // "5 AM", "12 PM", "12 AM" for hour 0.
    static QString HourLabel(int hour);
    // (width − 48 − 92) ÷ 24, at least 4.
    double CellWidth() const;
    std::optional<ChartTip> TipAt(QPointF point) const override;
    double DesiredHeight() const override;
    void Render(QPainter& painter) override;

signals:
    void rowsChanged();
    void colorChanged();

private:
    static int SecondsAt(const HeatRow& row, int hour);
    HeatRowList m_rows;
    QString m_color = QStringLiteral("#E3A857");
};

} // namespace qv
