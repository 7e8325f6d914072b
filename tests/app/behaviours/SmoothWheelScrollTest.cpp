#include "behaviours/SmoothWheelScroll.h"

#include "QmlFixture.h"
#include "behaviours/FlickableGlide.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace qv {
namespace {

TEST(SmoothWheelScroll, OnlyWholeVerticalNotchesWithoutModifiersCount)
{
    const struct {
        QPoint delta;
        Qt::KeyboardModifiers modifiers;
        double notches;
    } cases[] = {
        { { 0, 120 }, Qt::NoModifier, 1 },
        { { 0, -240 }, Qt::NoModifier, -2 },
        { { 0, -121 }, Qt::NoModifier, -121.0 / 120 }, // within 0.01 of a whole notch
        { { 0, 36 }, Qt::NoModifier, 0 }, // a touchpad's 0.3
        { { 0, 180 }, Qt::NoModifier, 0 }, // 1.5
        { { 120, 0 }, Qt::NoModifier, 0 },
        { { 10, 120 }, Qt::NoModifier, 0 },
        { { 0, 120 }, Qt::ControlModifier, 0 },
        { { 0, 120 }, Qt::ShiftModifier, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(SmoothWheelScroll::Notches(c.delta, c.modifiers), c.notches) << c.delta.y();
    }
}

// A page (300 high, content 1000) holding a list (100 high, content 300) at its top.
class NestedScrolling : public test::QmlFixture {
protected:
    void SetUp() override
    {
        page = make(R"(
                Flickable {
                    objectName: "page"; width: 200; height: 300; contentHeight: 1000
                    Flickable { objectName: "list"; width: 200; height: 100; contentHeight: 300
                        Rectangle { objectName: "row"; width: 200; height: 300 } }
                })");
        ASSERT_TRUE(page);
        place(page.get());
        list = find(page.get(), "list");
        row = find(page.get(), "row");
    }

    std::unique_ptr<QQuickItem> page;
    QQuickItem* list = nullptr;
    QQuickItem* row = nullptr;
};

TEST_F(NestedScrolling, ANotchScrollsTheListUntilItsBottomAndThenThePage)
{
    EXPECT_EQ(SmoothWheelScroll::Taker(row, -1), list);
    list->setProperty("contentY", 200);
    EXPECT_EQ(SmoothWheelScroll::Taker(row, -1), page.get());
    EXPECT_EQ(SmoothWheelScroll::Taker(row, +1), list);
}

TEST_F(NestedScrolling, AViewerWithinHalfAPixelOfAnEndCannotMoveThatWay)
{
    list->setProperty("contentY", 0.4);
    EXPECT_FALSE(SmoothWheelScroll::CanMove(list, +1));
    list->setProperty("contentY", 199.6);
    EXPECT_FALSE(SmoothWheelScroll::CanMove(list, -1));
    EXPECT_EQ(SmoothWheelScroll::Taker(row, +1), list);
    EXPECT_EQ(SmoothWheelScroll::Taker(page.get(), +1), nullptr);
}

TEST_F(NestedScrolling, ATakenWheelEventPushesTheGlideAndStopsThere)
{
    using namespace std::chrono_literals;
    WheelGlide::Clock::time_point now {};
    SmoothWheelScroll::UseClock([&] { return now; });
    SmoothWheelScroll::Install();

    QWheelEvent notch(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &notch);
    ASSERT_NE(list->findChild<FlickableGlide*>(), nullptr);
    EXPECT_EQ(list->findChild<FlickableGlide*>()->glide().Target(), 50);
    EXPECT_EQ(page->findChild<FlickableGlide*>(QString(), Qt::FindDirectChildrenOnly), nullptr);

    QWheelEvent touchpad(QPointF(50, 50), QPointF(50, 50), QPoint(0, -3), QPoint(0, -36), Qt::NoButton, Qt::NoModifier,
        Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(&window, &touchpad);
    EXPECT_EQ(list->findChild<FlickableGlide*>()->glide().Target(), 50);
    SmoothWheelScroll::UseClock({});
}

} // namespace
} // namespace qv
