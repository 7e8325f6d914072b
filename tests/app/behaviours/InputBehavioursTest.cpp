#include "QmlFixture.h"
#include "behaviours/CommitOnClickAway.h"
#include "behaviours/CommitOnClickAwayFilter.h"
#include "behaviours/PasteBlocking.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qv {
namespace {

class PasteBlockingTest : public test::QmlFixture {
protected:
    void SetUp() override
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        open = make("TextInput { width: 200; height: 30 }");
        blocked = make("TextInput { width: 200; height: 30 }");
        ASSERT_TRUE(open && blocked);
        PasteBlocking::Disable(blocked.get());
    }

    static void press(QQuickItem* box, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(box, &event);
    }
    static QString text(QQuickItem* box) { return box->property("text").toString(); }

    std::unique_ptr<QQuickItem> open;
    std::unique_ptr<QQuickItem> blocked;
};

TEST_F(PasteBlockingTest, PasteKeysInsertNothingAndTypingWorks)
{
    press(open.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(text(open.get()), QStringLiteral("pasted")) << "the clipboard works in this test";

    press(blocked.get(), Qt::Key_V, Qt::ControlModifier);
    press(blocked.get(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    press(blocked.get(), Qt::Key_Insert, Qt::ShiftModifier);
    press(blocked.get(), Qt::Key_Paste, Qt::NoModifier);
    EXPECT_EQ(text(blocked.get()), QString());

    press(blocked.get(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    press(blocked.get(), Qt::Key_V, Qt::NoModifier, QStringLiteral("v"));
    EXPECT_EQ(text(blocked.get()), QStringLiteral("av"));
}

class CommitOnClickAwayTest : public test::QmlFixture {
protected:
    void SetUp() override
    {
        page = make(R"(
                Item {
                    width: 400; height: 400
                    TextInput { objectName: "first"; width: 100; height: 30 }
                    TextInput { objectName: "second"; y: 100; width: 100; height: 30 }
                    Text { objectName: "label"; y: 200; width: 100; height: 30; text: "label" }
                })");
        ASSERT_TRUE(page);
        place(page.get());
        first = find(page.get(), "first");
        second = find(page.get(), "second");
        first->forceActiveFocus();
        ASSERT_EQ(window.activeFocusItem(), first);
    }

    std::unique_ptr<QQuickItem> page;
    QQuickItem* first = nullptr;
    QQuickItem* second = nullptr;
};

TEST_F(CommitOnClickAwayTest, APressOnTheBackgroundOrALabelTakesTheFocusFromTheEditor)
{
    EXPECT_TRUE(CommitOnClickAwayFilter::Press(&window, QPointF(50, 210)));
    EXPECT_FALSE(first->hasActiveFocus());

    first->forceActiveFocus();
    EXPECT_TRUE(CommitOnClickAwayFilter::Press(&window, QPointF(300, 300)));
    EXPECT_FALSE(first->hasActiveFocus());
}

TEST_F(CommitOnClickAwayTest, APressIntoAnotherEditorLeavesTheFocusAlone)
{
    EXPECT_FALSE(CommitOnClickAwayFilter::Press(&window, QPointF(50, 110)));
    EXPECT_FALSE(CommitOnClickAwayFilter::Press(&window, QPointF(50, 10)));
    EXPECT_TRUE(first->hasActiveFocus());
}

TEST_F(CommitOnClickAwayTest, TheWindowFilterDoesItForRealPresses)
{
    CommitOnClickAway::Enable(&window);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 210), QPointF(50, 210), QPointF(50, 210), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    EXPECT_FALSE(first->hasActiveFocus());
}

} // namespace
} // namespace qv
