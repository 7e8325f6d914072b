#pragma once

#include <QRectF>
#include <QString>

class QObject;
class QPainter;

namespace qv {

// The duration scale of the column charts: a round step between grid lines and the value at the top
// of the plot, a whole number of steps (at most four above the base line). An immutable value.
struct TimeAxis {
    int StepSec = 3600;
    int TopSec = 3600;

    bool operator==(const TimeAxis&) const = default;

    // The axis for the largest value to show: one hour for nothing; else the first of 5, 10, 15, 20,
    // 30, 60, 120, 180, 240, 360, 480, 720 and 1,440 minutes that needs at most four steps; beyond
    // four days, daily steps up to the largest value rounded up to whole days.
    static TimeAxis For(int largestSec);

    // The vertical position of a value in the plot; values above the top sit at the top.
    double Y(const QRectF& plot, double sec) const;

    // The dashed grid lines with their labels at the chart's left edge, and the solid base line.
    void Draw(QPainter& painter, const QRectF& plot, const QObject* control) const;

    // "2h" for whole hours, else Format::Duration.
    static QString Label(int sec);
};

} // namespace qv
