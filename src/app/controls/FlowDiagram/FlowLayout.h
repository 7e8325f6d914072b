#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace qv {

// The geometry of a flow diagram: a tree of chips laid out left to right, one column per depth,
// each leaf in a row of its own and each parent halfway between its first and its last child,
// joined by connectors with arrowheads. Plain geometry; the drawing item supplies chip sizes.
class FlowLayout {
public:
    // One step of the tree to lay out: the size its chip wants and the steps that follow it.
    struct Step {
        QSizeF chipSize;
        std::vector<Step> steps;
    };

    // One placed step, in depth-first order (a step before its children, children in order).
    struct Placed {
        int parent = -1; // index into placed(); -1 for the root
        int depth = 0;
        double row = 0; // leaves take 0, 1, 2 ...; a parent the mean of its first and last child
        QSizeF chipSize;
        QRectF rect; // where the chip was last arranged
    };

    static constexpr double MinGap = 26;
    static constexpr double MaxGap = 72;
    static constexpr double RowSpacing = 8;

    // Replaces the tree (nullptr: no diagram) and measures it.
    void rebuild(const Step* root);

    // Places the chips for a final width: the spare width beyond the columns is spread evenly into
    // the gaps between columns, each gap kept between MinGap and MaxGap.
    void arrange(double finalWidth);

    // The size the diagram asks for: every column as wide as its widest chip plus MinGap between
    // columns; every leaf row as tall as the tallest chip, RowSpacing between rows.
    QSizeF desiredSize() const { return m_desired; }
    const std::vector<Placed>& placed() const { return m_placed; }
    const std::vector<double>& columnWidths() const { return m_columnWidths; }
    double rowHeight() const { return m_rowHeight; }
    int leafCount() const { return m_leafCount; }
    // The gap of the latest arrangement (0 with fewer than two columns).
    double gap() const { return m_gap; }

    // The open line from the parent chip's right edge to the placed step's chip at `index` (a
    // straight line when both centres are level, otherwise an elbow with two rounded turns half a
    // gap before the child) followed by the open arrowhead; empty for the root.
    QPainterPath connector(int index) const;

private:
    double place(const Step& step, int depth, int parent);
    void measure();

    std::vector<Placed> m_placed;
    std::vector<double> m_columnWidths;
    double m_rowHeight = 0;
    int m_leafCount = 0;
    double m_gap = MinGap;
    QSizeF m_desired;
};

} // namespace qv
