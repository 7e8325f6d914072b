#include "theme/PainterItem.h"

#include "app/viewmodels/GuiApp.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv::testing {
namespace {

constexpr QRgb kBackground = 0xFF202020;

// Fills its box with one colour and also paints a band past its right edge, which must never show.
class Swatch final : public PainterItem {
public:
    explicit Swatch(QQuickItem* parent)
        : PainterItem(parent)
    {
    }

    void paint(QPainter* painter) override
    {
        ++Paints;
        painter->fillRect(QRectF(0, 0, width() + 30, height()), Colour);
    }

    QColor Colour = Qt::red;
    int Paints = 0;
};

// Items drawn straight into a window shown offscreen with the software scene graph, read back from
// the window's own picture.
class PainterItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(200, 120);
        m_window->setColor(QColor::fromRgb(kBackground));
        m_group = new QQuickItem(m_window->contentItem());
        m_swatch = new Swatch(m_group);
        m_swatch->setPosition(QPointF(20, 30));
        m_swatch->setSize(QSizeF(40, 20));
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QImage Picture() const { return m_window->grabWindow(); }

    // What the window shows after its next frame: its backing store as the renderer left it, with only
    // the changed parts redrawn (a grab would draw the whole window anew).
    QImage OnScreen() const
    {
        QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
        m_window->update();
        EXPECT_TRUE(swapped.wait(2000));
        return QGuiApplication::primaryScreen()->grabWindow(m_window->winId()).toImage();
    }

    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_group = nullptr;
    Swatch* m_swatch = nullptr;
};

TEST_F(PainterItemTest, DrawsInItsBoxOnlyAndFollowsChanges)
{
    ASSERT_EQ(m_window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    QImage picture = Picture();
    EXPECT_EQ(picture.pixel(21, 31), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(59, 49), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(65, 40), kBackground) << "nothing past the right edge";
    EXPECT_EQ(picture.pixel(19, 40), kBackground);
    EXPECT_EQ(picture.pixel(40, 51), kBackground);

    // A new drawing after update().
    m_swatch->Colour = Qt::blue;
    m_swatch->update();
    picture = Picture();
    EXPECT_EQ(picture.pixel(40, 40), qRgb(0, 0, 255));

    // Moved: drawn at the new place, the old one cleared.
    m_swatch->setPosition(QPointF(120, 70));
    picture = Picture();
    EXPECT_EQ(picture.pixel(130, 80), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(30, 40), kBackground);

    // Resized: the new box is drawn whole.
    m_swatch->setSize(QSizeF(60, 30));
    picture = Picture();
    EXPECT_EQ(picture.pixel(178, 98), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(182, 90), kBackground);
}

// The opacity of the item and of what holds it reaches the drawing.
TEST_F(PainterItemTest, TakesTheOpacityItInherits)
{
    const struct {
        double group;
        double item;
        int red; // the expected red channel over the dark grey, within 3
    } cases[] = {
        { 1.0, 1.0, 255 },
        { 0.5, 1.0, 0x20 + (255 - 0x20) / 2 },
        { 1.0, 0.5, 0x20 + (255 - 0x20) / 2 },
        { 0.5, 0.5, 0x20 + (255 - 0x20) / 4 },
    };
    for (const auto& c : cases) {
        m_group->setOpacity(c.group);
        m_swatch->setOpacity(c.item);
        const QRgb pixel = Picture().pixel(40, 40);
        EXPECT_NEAR(qRed(pixel), c.red, 3) << c.group << " " << c.item;
        EXPECT_NEAR(qGreen(pixel), 0x20 - 0x20 * c.group * c.item, 3) << c.group << " " << c.item;
    }
}

// Gone with its item: nothing is drawn, and a hidden item is not painted at all.
TEST_F(PainterItemTest, HiddenOrGoneLeavesTheBackground)
{
    const int before = m_swatch->Paints;
    m_swatch->setVisible(false);
    EXPECT_EQ(Picture().pixel(40, 40), kBackground);
    EXPECT_EQ(m_swatch->Paints, before);
    m_swatch->setVisible(true);
    EXPECT_EQ(Picture().pixel(40, 40), qRgb(255, 0, 0));
    delete m_swatch;
    m_swatch = nullptr;
    EXPECT_EQ(Picture().pixel(40, 40), kBackground);
}

// An item scrolled wholly out of what clips it (as a page's rows go under its header) leaves no
// trace; drawn when its frame came, it stayed where it fell until that part of the window was redrawn.
TEST_F(PainterItemTest, NothingIsDrawnOutsideTheClipOfWhatHoldsIt)
{
    m_group->setClip(true);
    m_group->setPosition(QPointF(60, 60));
    m_group->setSize(QSizeF(140, 60));
    m_swatch->setPosition(QPointF(20, 10));
    QImage shown = OnScreen();
    EXPECT_EQ(shown.pixel(100, 80), qRgb(255, 0, 0));

    const struct {
        const char* where;
        QPointF position; // in the clipping group
        QPoint probe; // in the window
    } cases[] = {
        { "above", QPointF(20, -40), QPoint(100, 30) },
        { "left", QPointF(-50, 10), QPoint(30, 80) },
        { "far above", QPointF(60, -60), QPoint(140, 10) },
    };
    for (const auto& c : cases) {
        m_swatch->setPosition(c.position);
        m_swatch->Colour = Qt::green;
        m_swatch->update();
        shown = OnScreen();
        EXPECT_EQ(shown.pixel(c.probe), kBackground) << c.where;
        EXPECT_EQ(shown.pixel(100, 80), kBackground) << c.where << ": the old place is cleared";
        m_swatch->Colour = Qt::red;
    }
}

} // namespace
} // namespace qv::testing
