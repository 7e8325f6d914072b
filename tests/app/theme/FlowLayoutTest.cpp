#include "controls/FlowDiagram/FlowLayout.h"

#include <gtest/gtest.h>

namespace {

using Step = qv::FlowLayout::Step;

Step Chip(double width, double height = 24, std::vector<Step> steps = {})
{
    return Step { QSizeF(width, height), std::move(steps) };
}

// The daily-limit example: "Screen time today" leads to "Warn early" (which leads to "Nudge" and
// "Full-screen warning") and to "Block at the cap".
Step DailyLimit()
{
    return Chip(120, 24, { Chip(90, 24, { Chip(60), Chip(140) }), Chip(110) });
}

TEST(FlowLayout, NoRootAsksForNothing)
{
    qv::FlowLayout layout;
    layout.rebuild(nullptr);
    layout.arrange(300);
    EXPECT_TRUE(layout.placed().empty());
    EXPECT_EQ(layout.desiredSize(), QSizeF(0, 0));
    EXPECT_EQ(layout.gap(), 0);
}

TEST(FlowLayout, RootAloneIsOneChipWithoutConnector)
{
    qv::FlowLayout layout;
    const Step root = Chip(80, 26);
    layout.rebuild(&root);
    layout.arrange(500);
    ASSERT_EQ(layout.placed().size(), 1u);
    EXPECT_EQ(layout.desiredSize(), QSizeF(80, 26));
    EXPECT_EQ(layout.placed()[0].rect, QRectF(0, 0, 80, 26));
    EXPECT_TRUE(layout.connector(0).isEmpty());
}

TEST(FlowLayout, BranchesPlaceLeavesInRowsAndParentsBetweenThem)
{
    qv::FlowLayout layout;
    const Step root = DailyLimit();
    layout.rebuild(&root);
    const auto& placed = layout.placed();
    ASSERT_EQ(placed.size(), 5u);
    // Depth-first order: root, Warn early, Nudge, Full-screen warning, Block at the cap.
    const double rows[] = { 1.25, 0.5, 0, 1, 2 };
    const int depths[] = { 0, 1, 2, 2, 1 };
    const int parents[] = { -1, 0, 1, 1, 0 };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_DOUBLE_EQ(placed[i].row, rows[i]) << i;
        EXPECT_EQ(placed[i].depth, depths[i]) << i;
        EXPECT_EQ(placed[i].parent, parents[i]) << i;
    }
    EXPECT_EQ(layout.leafCount(), 3);
    EXPECT_EQ(layout.columnWidths(), (std::vector<double> { 120, 110, 140 }));
    EXPECT_EQ(layout.desiredSize(), QSizeF(120 + 110 + 140 + 2 * 26, 3 * 24 + 16));
}

TEST(FlowLayout, SpareWidthGoesIntoGapsWithinBounds)
{
    struct Case {
        double finalWidth;
        double gap;
    };
    // Three columns of 50: 150 of chips and two gaps.
    const Case cases[] = { { 150 + 2 * 40, 40 }, { 1000, 72 }, { 100, 26 }, { 150 + 2 * 26, 26 } };
    const Step chain = Chip(50, 20, { Chip(50, 20, { Chip(50, 20) }) });
    for (const Case& c : cases) {
        qv::FlowLayout layout;
        layout.rebuild(&chain);
        layout.arrange(c.finalWidth);
        EXPECT_DOUBLE_EQ(layout.gap(), c.gap) << c.finalWidth;
        const auto& placed = layout.placed();
        ASSERT_EQ(placed.size(), 3u);
        // A chain stays in row 0 with straight arrows.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_DOUBLE_EQ(placed[i].rect.x(), i * (50 + c.gap)) << c.finalWidth;
            EXPECT_DOUBLE_EQ(placed[i].rect.y(), 0);
        }
        const QPainterPath arrow = layout.connector(1);
        EXPECT_EQ(arrow.elementAt(0), QPointF(53, 10));
        EXPECT_EQ(arrow.elementAt(1), QPointF(50 + c.gap - 3, 10));
    }
}

TEST(FlowLayout, ChipsAreCentredInTheirRowAndLeftAlignedInTheirColumn)
{
    qv::FlowLayout layout;
    const Step root = Chip(40, 30, { Chip(100, 20), Chip(60, 30) });
    layout.rebuild(&root);
    layout.arrange(0);
    const auto& placed = layout.placed();
    EXPECT_DOUBLE_EQ(layout.rowHeight(), 30);
    EXPECT_EQ(placed[1].rect, QRectF(40 + 26, 5, 100, 20)); // row 0, 5 down to centre
    EXPECT_EQ(placed[2].rect, QRectF(40 + 26, 38, 60, 30)); // row 1 at 30 + 8
    EXPECT_EQ(placed[0].rect, QRectF(0, 0.5 * 38, 40, 30)); // root at row 0.5
    // Arrows end 3 units before the child's left edge, the arrowhead's lower arm last.
    EXPECT_EQ(layout.connector(1).currentPosition(), QPointF(66 - 6.5, 15 + 3.5));
}

TEST(FlowLayout, ElbowConnectorsTurnHalfAGapBeforeTheChild)
{
    qv::FlowLayout layout;
    const Step root = Chip(40, 20, { Chip(30, 20), Chip(30, 20) });
    layout.rebuild(&root);
    layout.arrange(40 + 30 + 40); // gap 40
    ASSERT_DOUBLE_EQ(layout.gap(), 40);
    // Parent centre y = 0.5 * 28 + 10 = 24; first child centre 10, second 38: dy = -14 and +14.
    const QPainterPath up = layout.connector(1);
    const double elbow = 80 - 20;
    EXPECT_EQ(up.elementAt(0), QPointF(43, 24)); // 3 right of the parent
    EXPECT_EQ(up.elementAt(1), QPointF(elbow - 6, 24)); // straight on to the first turn
    const QRectF upBounds = up.boundingRect();
    EXPECT_NEAR(upBounds.top(), 10 - 3.5, 1e-9); // the arrowhead
    EXPECT_NEAR(upBounds.right(), 77, 1e-9);
    // Where the vertical distance is small, the turns shrink to half of it.
    const Step close = Chip(40, 2, { Chip(30, 2), Chip(30, 2) });
    layout.rebuild(&close);
    layout.arrange(0);
    const auto& placed = layout.placed();
    const double y1 = placed[0].rect.center().y(), y2 = placed[1].rect.center().y();
    const double radius = std::min(6.0, std::abs(y2 - y1) * 0.5);
    EXPECT_EQ(layout.connector(1).elementAt(1), QPointF(placed[1].rect.x() - 13 - radius, y1));
}

TEST(FlowLayout, ArrowStartsAtEachChipsOwnEdge)
{
    // Two chips of different widths in one column, each with a child: the narrower chip's arrow
    // starts 3 right of its own edge and is longer.
    qv::FlowLayout layout;
    const Step root = Chip(30, 20, { Chip(100, 20, { Chip(10, 20) }), Chip(40, 20, { Chip(10, 20) }) });
    layout.rebuild(&root);
    layout.arrange(0);
    const QPainterPath wide = layout.connector(2);
    const QPainterPath narrow = layout.connector(4);
    EXPECT_DOUBLE_EQ(wide.elementAt(0).x, 30 + 26 + 100 + 3);
    EXPECT_DOUBLE_EQ(narrow.elementAt(0).x, 30 + 26 + 40 + 3);
    EXPECT_GT(narrow.length(), wide.length());
}

} // namespace
