#include "theme/IconGeometry.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(IconGeometry, EveryIconParsesInsideTheDesignBox)
{
    ASSERT_EQ(qv::IconGeometry::Icons().size(), 28u);
    for (const auto& icon : qv::IconGeometry::Icons()) {
        const QPainterPath* path = qv::IconGeometry::Path(QString::fromLatin1(icon.key));
        ASSERT_NE(path, nullptr) << icon.key;
        const QRectF bounds = path->boundingRect();
        EXPECT_GT(bounds.width() + bounds.height(), 0) << icon.key;
        EXPECT_TRUE(QRectF(0, 0, 20, 20).adjusted(-0.01, -0.01, 0.01, 0.01).contains(bounds)) << icon.key;
    }
    EXPECT_EQ(qv::IconGeometry::Path(QStringLiteral("IconNope")), nullptr);
    EXPECT_EQ(qv::IconGeometry::Path(QStringLiteral("iconclock")), nullptr); // keys are case-sensitive
}

TEST(IconGeometry, ArcsFollowTheirCircles)
{
    // Two half-circle arcs make the clock's face: a circle of radius 8 around (10,10).
    const QPainterPath* clock = qv::IconGeometry::Path(QStringLiteral("IconClock"));
    ASSERT_NE(clock, nullptr);
    const QRectF bounds = clock->boundingRect();
    EXPECT_NEAR(bounds.left(), 2, 0.01);
    EXPECT_NEAR(bounds.right(), 18, 0.01);
    EXPECT_NEAR(bounds.top(), 2, 0.01);
    EXPECT_NEAR(bounds.bottom(), 18, 0.01);
    // A quarter arc with the sweep flag set runs clockwise on screen: from (0,10) around the top-left
    // centre (10,10) to (10,0), passing near (2.93,2.93).
    const QPainterPath quarter = qv::IconGeometry::Parse(u"M0,10 A10,10 0 0 1 10,0");
    EXPECT_NEAR(quarter.pointAtPercent(0.5).x(), 10 - 10 / std::sqrt(2.0), 0.05);
    EXPECT_NEAR(quarter.pointAtPercent(0.5).y(), 10 - 10 / std::sqrt(2.0), 0.05);
    // The large-arc flag takes the long way round: the same end points, three quarters of a circle.
    const QPainterPath large = qv::IconGeometry::Parse(u"M0,10 A10,10 0 1 0 10,0");
    EXPECT_NEAR(large.boundingRect().width(), 20, 0.05);
    EXPECT_NEAR(large.boundingRect().height(), 20, 0.05);
    // Radii too small for the end points are scaled up until the arc reaches.
    const QPainterPath grown = qv::IconGeometry::Parse(u"M0,0 A1,1 0 0 1 10,0");
    EXPECT_NEAR(grown.currentPosition().x(), 10, 1e-9);
    EXPECT_NEAR(grown.boundingRect().height(), 5, 0.05);
}

TEST(IconGeometry, CommandsAndRepeats)
{
    const QPainterPath path = qv::IconGeometry::Parse(u"M1,2 L3,4 5,6 H7 V8 C9,9 10,10 11,11 Z");
    EXPECT_EQ(path.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_EQ(path.elementAt(2), QPointF(5, 6)); // the repeated pair after L is another line
    EXPECT_EQ(path.elementAt(3), QPointF(7, 6));
    EXPECT_EQ(path.elementAt(4), QPointF(7, 8));
    EXPECT_EQ(path.elementAt(7), QPointF(11, 11));
    // A move after Z starts again at the closed figure's start.
    const QPainterPath dots = qv::IconGeometry::Parse(u"M7,9 H7.2 M10,9 H10.2");
    EXPECT_NEAR(dots.boundingRect().width(), 3.2, 1e-9);
}

TEST(IconGeometry, RejectsMarkupItCannotRead)
{
    for (const char16_t* bad :
        { u"M1", u"X1,2", u"M1,2 Lfoo", u"1,2", u"M1,2 Z 3,4", u"M1,2 A1,1 0 0", u"M0,0 A1e-320,1e-320 0 0 1 10,10" })
        EXPECT_THROW(qv::IconGeometry::Parse(bad), std::invalid_argument) << QString::fromUtf16(bad).toStdString();
    EXPECT_TRUE(qv::IconGeometry::Parse(u"").isEmpty());
}

TEST(IconGeometry, FitKeepsTheAspectRatioAndCentres)
{
    // The up chevron is 10 x 5: in a 22 x 22 box with a 1.6 stroke it fills the width and is centred.
    const QPainterPath* chevron = qv::IconGeometry::Path(QStringLiteral("IconChevronUp"));
    ASSERT_NE(chevron, nullptr);
    const QRectF fitted
        = qv::IconGeometry::FitTransform(*chevron, QRectF(0, 0, 22, 22), 1.6).mapRect(chevron->boundingRect());
    EXPECT_NEAR(fitted.width(), 20.4, 1e-6);
    EXPECT_NEAR(fitted.height(), 10.2, 1e-6);
    EXPECT_NEAR(fitted.center().x(), 11, 1e-6);
    EXPECT_NEAR(fitted.center().y(), 11, 1e-6);
    // A wide box: the height decides and the outline sits in the middle.
    const QPainterPath* clock = qv::IconGeometry::Path(QStringLiteral("IconClock"));
    const QRectF wide = qv::IconGeometry::FitTransform(*clock, QRectF(0, 0, 40, 14), 1).mapRect(clock->boundingRect());
    EXPECT_NEAR(wide.width(), 13, 1e-6);
    EXPECT_NEAR(wide.height(), 13, 1e-6);
    EXPECT_NEAR(wide.center().x(), 20, 1e-6);
    // A straight line fits along its one extent.
    const QPainterPath line = qv::IconGeometry::Parse(u"M0,0 H10");
    EXPECT_NEAR(
        qv::IconGeometry::FitTransform(line, QRectF(0, 0, 22, 22), 2).mapRect(line.boundingRect()).width(), 20, 1e-6);
}

TEST(IconGeometry, DotsStayVisibleAtSmallSizes)
{
    // The message icon's dots are 0.2 units long: with round caps they must still leave ink.
    const QPainterPath* message = qv::IconGeometry::Path(QStringLiteral("IconMessage"));
    ASSERT_NE(message, nullptr);
    QImage image(14, 14, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    qv::IconGeometry::Paint(painter, *message, QRectF(0, 0, 14, 14), Qt::black, 1.6);
    painter.end();
    const QPointF dot = qv::IconGeometry::FitTransform(*message, QRectF(0, 0, 14, 14), 1.6).map(QPointF(10.1, 9));
    int ink = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy)
            ink = std::max(ink, qAlpha(image.pixel(int(dot.x()) + dx, int(dot.y()) + dy)));
    }
    EXPECT_GT(ink, 100);
}

} // namespace
