#include "viewmodels/FocusPanelViewModel.h"

#include "PromptFixture.h"
#include "interventions/PictureShelf.h"
#include "storage/SettingKeys.h"
#include "viewmodels/ReminderItemViewModel.h"
#include "viewmodels/TodoItemViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace qv::testing {
namespace {

class FocusPanelViewModelTest : public PromptFixture {
protected:
    std::unique_ptr<FocusPanelViewModel> Panel(bool quote = true, bool todos = true, bool goals = true,
        bool image = false, std::optional<QString> folder = std::nullopt)
    {
        return std::make_unique<FocusPanelViewModel>(
            Content(), Pictures, quote, todos, goals, image, std::move(folder), Dispatcher);
    }

    QList<TodoItem> StoredTodos() { return Content().GetTodos(); }
    TodoItemViewModel* Todo(FocusPanelViewModel& panel, int row)
    {
        return static_cast<TodoItemViewModel*>(panel.todos()->at(row));
    }
};

TEST_F(FocusPanelViewModelTest, QuoteFallsBackToTheBuiltInOnesAndIsAbsentWhenSwitchedOff)
{
    EXPECT_TRUE(FocusContent::DefaultQuotes().contains(Panel()->quote())) << "none saved";

    Content().SaveQuotes({});
    auto emptied = Panel();
    EXPECT_TRUE(emptied->hasQuote());
    EXPECT_TRUE(FocusContent::DefaultQuotes().contains(emptied->quote())) << "saved list empty";

    Content().SaveQuotes({ QStringLiteral("Go outside") });
    EXPECT_EQ(Panel()->quote(), QStringLiteral("Go outside"));

    auto off = Panel(false);
    EXPECT_FALSE(off->hasQuote());
    EXPECT_EQ(off->quote(), QString());
}

TEST_F(FocusPanelViewModelTest, ListsAreReadOnlyWhenSwitchedOnAndWithNothingOnNoPictureIsLoaded)
{
    Content().SaveTodos({ TodoItem { QStringLiteral("Walk"), true }, TodoItem { QStringLiteral("Read"), false } });
    Content().SaveReminders({ QStringLiteral("Sleep more") });

    auto both = Panel();
    EXPECT_TRUE(both->isWide());
    EXPECT_EQ(both->todos()->count(), 2);
    EXPECT_TRUE(Todo(*both, 0)->done());
    EXPECT_EQ(Todo(*both, 1)->text(), QStringLiteral("Read"));
    EXPECT_EQ(both->goals()->count(), 1);

    auto nothing = Panel(true, false, false, false);
    EXPECT_FALSE(nothing->hasContent());
    EXPECT_FALSE(nothing->hasLists());
    EXPECT_EQ(nothing->todos()->count(), 0);
    EXPECT_EQ(nothing->goals()->count(), 0);
    EXPECT_EQ(Pictures.Loads.load(), 0);
}

TEST_F(FocusPanelViewModelTest, AddingTrimsTheTextAppendsItAndStoresTheList)
{
    auto panel = Panel();
    QAbstractItemModelTester tester(panel->todos(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy has(panel.get(), &FocusPanelViewModel::hasTodosChanged);

    panel->setNewTodo(QStringLiteral("   "));
    panel->addTodoCommand()->execute();
    EXPECT_EQ(panel->todos()->count(), 0);
    EXPECT_EQ(panel->newTodo(), QStringLiteral("   ")) << "the box keeps what it holds";

    panel->setNewTodo(QStringLiteral("  call mum "));
    panel->addTodoCommand()->execute();
    ASSERT_EQ(panel->todos()->count(), 1);
    EXPECT_EQ(Todo(*panel, 0)->text(), QStringLiteral("call mum"));
    EXPECT_EQ(panel->newTodo(), QString());
    EXPECT_EQ(StoredTodos(), (QList<TodoItem> { { QStringLiteral("call mum"), false } }));
    EXPECT_EQ(has.count(), 1);

    panel->setNewGoal(QStringLiteral(" run a 10k "));
    panel->addGoalCommand()->execute();
    panel->setNewGoal(QStringLiteral("run a 10k"));
    panel->addGoalCommand()->execute();
    EXPECT_EQ(Content().GetReminders(), (QStringList { QStringLiteral("run a 10k"), QStringLiteral("run a 10k") }));
}

TEST_F(FocusPanelViewModelTest, EditingARowStoresTheWholeListAndAnEmptiedRowStaysOnScreen)
{
    Content().SaveTodos({ TodoItem { QStringLiteral("Walk"), false }, TodoItem { QStringLiteral("Read"), false } });
    auto panel = Panel();

    Todo(*panel, 1)->setDone(true);
    EXPECT_EQ(StoredTodos(), (QList<TodoItem> { { QStringLiteral("Walk"), false }, { QStringLiteral("Read"), true } }));

    Todo(*panel, 0)->setText(QString());
    EXPECT_EQ(StoredTodos(), (QList<TodoItem> { { QStringLiteral("Read"), true } }));
    EXPECT_EQ(panel->todos()->count(), 2);
}

TEST_F(FocusPanelViewModelTest, RowIsRemovedOnlyOnTheSecondClickAndTheListIsStored)
{
    Content().SaveReminders({ QStringLiteral("Sleep more"), QStringLiteral("Move") });
    auto panel = Panel();
    auto* goal = static_cast<ReminderItemViewModel*>(panel->goals()->at(0));

    goal->remove()->triggerCommand()->execute();
    EXPECT_TRUE(goal->remove()->isArmed());
    EXPECT_EQ(goal->remove()->actionLabel(), QStringLiteral("Click again to remove"));
    EXPECT_EQ(panel->goals()->count(), 2);

    goal->remove()->triggerCommand()->execute();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->goals()->count(), 1);
    EXPECT_EQ(Content().GetReminders(), QStringList { QStringLiteral("Move") });
}

TEST_F(FocusPanelViewModelTest, PictureArrivesOnTheUiThreadAndIsReleasedOnDispose)
{
    const int shelved = PictureShelf::Instance().Count();
    auto panel = Panel(true, true, false, true, QStringLiteral("/pictures"));
    EXPECT_FALSE(panel->hasPicture());
    EXPECT_FALSE(panel->listsBeside()) << "the lists stand at the top while the picture loads";
    QSignalSpy beside(panel.get(), &FocusPanelViewModel::listsBesideChanged);

    ASSERT_TRUE(Dispatcher->RunPosted());
    EXPECT_TRUE(panel->hasPicture());
    EXPECT_TRUE(panel->listsBeside());
    EXPECT_EQ(beside.count(), 1);
    EXPECT_EQ(Pictures.Folder(), std::optional<QString>(QStringLiteral("/pictures")));
    EXPECT_TRUE(panel->pictureSource().startsWith(QStringLiteral("image://blockpicture/")));
    EXPECT_EQ(PictureShelf::Instance().Count(), shelved + 1);

    panel->Dispose();
    EXPECT_TRUE(panel->Picture().isNull());
    EXPECT_EQ(PictureShelf::Instance().Count(), shelved);
}

TEST_F(FocusPanelViewModelTest, PictureArrivingAfterDisposeOrForAGoneScreenIsDropped)
{
    const int shelved = PictureShelf::Instance().Count();
    auto disposed = Panel(true, true, true, true);
    disposed->Dispose();
    ASSERT_TRUE(Dispatcher->RunPosted());
    EXPECT_FALSE(disposed->hasPicture());

    auto gone = Panel(true, true, true, true);
    gone.reset();
    ASSERT_TRUE(Dispatcher->RunPosted());
    EXPECT_EQ(PictureShelf::Instance().Count(), shelved);

    Pictures.Gives = false;
    auto none = Panel(true, true, true, true);
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(Dispatcher->Pending(), 0U) << "no picture, nothing posted";
    EXPECT_FALSE(none->hasPicture());
}

} // namespace
} // namespace qv::testing
