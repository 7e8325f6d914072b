#include "FlowLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qv {

void FlowLayout::rebuild(const Step* root)
{
    m_placed.clear();
    m_leafCount = 0;
    if (root)
        place(*root, 0, -1);
    measure();
}

double FlowLayout::place(const Step& step, int depth, int parent)
{
    const int index = static_cast<int>(m_placed.size());
    m_placed.push_back({ parent, depth, 0, step.chipSize, {} });
    double row = 0;
    if (step.steps.empty()) {
        row = m_leafCount++;
    } else {
        const double first = place(step.steps.front(), depth + 1, index);
        double last = first;
        for (std::size_t i = 1; i < step.steps.size(); ++i)
            last = place(step.steps[i], depth + 1, index);
        row = (first + last) / 2;
    }
    m_placed[index].row = row;
    return row;
}

void FlowLayout::measure()
{
    m_columnWidths.clear();
    m_rowHeight = 0;
    for (const Placed& p : m_placed) {
        if (m_columnWidths.size() <= static_cast<std::size_t>(p.depth))
            m_columnWidths.resize(p.depth + 1, 0.0);
        m_columnWidths[p.depth] = std::max(m_columnWidths[p.depth], p.chipSize.width());
        m_rowHeight = std::max(m_rowHeight, p.chipSize.height());
    }
    const int gaps = m_columnWidths.size() < 2 ? 0 : static_cast<int>(m_columnWidths.size()) - 1;
    const double width = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0) + MinGap * gaps;
    const double height = m_leafCount > 0 ? m_leafCount * m_rowHeight + (m_leafCount - 1) * RowSpacing : 0.0;
    m_desired = QSizeF(width, height);
}

void FlowLayout::arrange(double finalWidth)
{
    const int gaps = m_columnWidths.size() < 2 ? 0 : static_cast<int>(m_columnWidths.size()) - 1;
    const double columns = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
    m_gap = gaps > 0 ? std::clamp((finalWidth - columns) / gaps, MinGap, MaxGap) : 0.0;
    for (Placed& p : m_placed) {
        double x = 0;
        for (int column = 0; column < p.depth; ++column)
            x += m_columnWidths[column] + m_gap;
        const double y = p.row * (m_rowHeight + RowSpacing) + (m_rowHeight - p.chipSize.height()) * 0.5;
        p.rect = QRectF(QPointF(x, y), p.chipSize);
    }
}

QPainterPath FlowLayout::connector(int index) const
{
    QPainterPath path;
    if (index < 0 || static_cast<std::size_t>(index) >= m_placed.size() || m_placed[index].parent < 0)
        return path;
    const QRectF c = m_placed[index].rect;
    const QRectF p = m_placed[m_placed[index].parent].rect;
    const double y1 = p.y() + p.height() * 0.5;
    const double y2 = c.y() + c.height() * 0.5;
    const double dy = y2 - y1;
    const QPointF end(c.x() - 3, y2);
    path.moveTo(p.x() + p.width() + 3, y1);
    if (std::abs(dy) < 0.5) {
        path.lineTo(end);
    } else {
        const double s = dy > 0 ? 1.0 : -1.0;
        const double r = std::min(6.0, std::abs(dy) * 0.5);
        const double elbow = c.x() - m_gap * 0.5;
        path.lineTo(elbow - r, y1);
        path.quadTo(elbow, y1, elbow, y1 + s * r);
        path.lineTo(elbow, y2 - s * r);
        path.quadTo(elbow, y2, elbow + r, y2);
        path.lineTo(end);
    }
    path.moveTo(c.x() - 6.5, y2 - 3.5);
    path.lineTo(end);
    path.lineTo(c.x() - 6.5, y2 + 3.5);
    return path;
}

} // namespace qv
