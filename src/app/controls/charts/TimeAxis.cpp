#include "TimeAxis.h"

#include "reporting/Format.h"
#include "theme/ChartRender.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace qv {

TimeAxis TimeAxis::For(int largestSec)
{
    if (largestSec <= 0) {
        return { 3600, 3600 };
    }
    static constexpr int kStepsMin[] = { 5, 10, 15, 20, 30, 60, 120, 180, 240, 360, 480, 720, 1440 };
    for (const int minutes : kStepsMin) {
        const int step = minutes * 60;
        const int count = (largestSec + step - 1) / step;
        if (count <= 4) {
            return { step, step * count };
        }
    }
    constexpr int kDay = 86400;
    const long long days = (static_cast<long long>(largestSec) + kDay - 1) / kDay;
    return { kDay, static_cast<int>(std::min<long long>(days * kDay, 2147472000LL)) };
}

double TimeAxis::Y(const QRectF& plot, double sec) const
{
    const double top = TopSec > 0 ? TopSec : 1;
    return plot.top() + plot.height() - plot.height() * std::min(sec, top) / top;
}

void TimeAxis::Draw(QPainter& painter, const QRectF& plot, const QObject* control) const
{
    QPen grid(ChartRender::Brush(control, QStringLiteral("ChartGridStrong")), 1);
    grid.setCapStyle(Qt::FlatCap);
    grid.setDashPattern({ 3, 4 });
    grid.setDashOffset(0);
    const QColor faint = ChartRender::Brush(control, QStringLiteral("Faint"));
    if (StepSec > 0) {
        for (long long h = StepSec; h <= TopSec; h += StepSec) {
            const double y = std::round(Y(plot, static_cast<double>(h))) + 0.5;
            painter.setPen(grid);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            const auto label
                = ChartRender::Cached({ ChartRender::TextStyle::Plain, Label(static_cast<int>(h)), 11, faint, 400, 0 });
            label->Draw(painter, QPointF(0, y - label->Height() / 2));
        }
    }
    const double base = std::round(plot.top() + plot.height()) + 0.5;
    painter.setPen(QPen(ChartRender::Brush(control, QStringLiteral("LineStrong")), 1));
    painter.drawLine(QPointF(plot.left(), base), QPointF(plot.right(), base));
}

QString TimeAxis::Label(int sec)
{
    if (sec % 3600 == 0) {
        return QString::number(sec / 3600) + QLatin1Char('h');
    }
    return Format::Duration(sec);
}

} // namespace qv
