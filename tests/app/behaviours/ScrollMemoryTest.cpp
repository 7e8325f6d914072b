#include "behaviours/ScrollMemory.h"

#include "QmlFixture.h"
#include "viewmodels/ViewModelBase.h"

#include <QCoreApplication>

namespace qv {
namespace {

class ScrollMemoryTest : public test::QmlFixture {
protected:
    void SetUp() override
    {
        page = make(R"(
                Item {
                    property QtObject viewModel
                    Flickable { objectName: "scroller"; ScrollMemory.enabled: true
                                width: 200; height: 100; contentHeight: 300 }
                })");
        ASSERT_TRUE(page);
        scroller = find(page.get(), "scroller");
        page->setProperty("viewModel", QVariant::fromValue<QObject*>(&model));
    }

    double contentY() const { return scroller->property("contentY").toDouble(); }

    ViewModelBase model;
    std::unique_ptr<QQuickItem> page;
    QQuickItem* scroller = nullptr;
};

TEST_F(ScrollMemoryTest, ARememberedOffsetComesBackWhileTheContentIsStillGrowing)
{
    model.setScrollOffset(800);
    place(page.get());
    EXPECT_EQ(contentY(), 800);

    scroller->setProperty("contentY", 200); // a layout pass clamping the offset
    EXPECT_EQ(contentY(), 800);
    scroller->setProperty("contentHeight", 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(contentY(), 800);
    EXPECT_EQ(model.scrollOffset(), 800);

    scroller->setProperty("contentY", 300);
    EXPECT_EQ(model.scrollOffset(), 300);
}

TEST_F(ScrollMemoryTest, ScrollingStoresTheOffsetInTheViewModel)
{
    place(page.get());
    QCoreApplication::processEvents();
    scroller->setProperty("contentY", 120);
    EXPECT_EQ(model.scrollOffset(), 120);
}

TEST_F(ScrollMemoryTest, AViewModelSetJustAfterTheViewCameIntoTheWindowIsStillRestored)
{
    // A page host builds the view in the window and only then hands it its view model.
    page->setProperty("viewModel", QVariant::fromValue<QObject*>(nullptr));
    model.setScrollOffset(260);
    place(page.get());
    scroller->setProperty("contentHeight", 1000); // layout of the new view, before the model is there
    EXPECT_EQ(model.scrollOffset(), 260) << "nothing is stored while the restore is under way";
    page->setProperty("viewModel", QVariant::fromValue<QObject*>(&model));
    QCoreApplication::processEvents();
    EXPECT_EQ(contentY(), 260);
    scroller->setProperty("contentY", 40);
    EXPECT_EQ(model.scrollOffset(), 40);
}

TEST_F(ScrollMemoryTest, AViewThatLeftTheWindowStoresNothing)
{
    place(page.get());
    QCoreApplication::processEvents();
    scroller->setProperty("contentY", 90);
    page->setParentItem(nullptr); // a page view being discarded
    scroller->setProperty("contentY", 0);
    EXPECT_EQ(model.scrollOffset(), 90);
}

TEST_F(ScrollMemoryTest, WithoutAViewModelNothingHappens)
{
    page->setProperty("viewModel", QVariant::fromValue<QObject*>(nullptr));
    model.setScrollOffset(50);
    place(page.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(contentY(), 0);
    scroller->setProperty("contentY", 120);
    EXPECT_EQ(model.scrollOffset(), 50);
}

} // namespace
} // namespace qv
