#include "viewmodels/setup/RemindersPageViewModel.h"

#include "SetupFixture.h"
#include "viewmodels/ReminderItemViewModel.h"
#include "viewmodels/TodoItemViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::SetupFixture;

class RemindersPageViewModelTest : public SetupFixture {
protected:
    void TearDown() override
    {
        m_page.reset();
        m_images.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        SetupFixture::TearDown();
    }

    RemindersPageViewModel& Page()
    {
        if (!m_page) {
            m_images = std::make_unique<ImagesPageViewModel>(Settings(), m_pictures);
            m_page = std::make_unique<RemindersPageViewModel>(Focus(), *m_images);
            for (ViewModelList* list : { m_page->todos(), m_page->goals(), m_page->quotes() }) {
                m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    list, QAbstractItemModelTester::FailureReportingMode::Fatal));
            }
        }
        return *m_page;
    }

    TodoItemViewModel* Todo(int row) { return qobject_cast<TodoItemViewModel*>(Page().todos()->at(row)); }
    ReminderItemViewModel* Line(ViewModelList* list, int row)
    {
        return qobject_cast<ReminderItemViewModel*>(list->at(row));
    }

private:
    testing::FakePictures m_pictures;
    std::unique_ptr<ImagesPageViewModel> m_images;
    std::unique_ptr<RemindersPageViewModel> m_page;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(RemindersPageViewModelTest, AFreshStoreHasNoToDosNoGoalsAndTheBuiltInQuotes)
{
    EXPECT_TRUE(Page().todosEmpty());
    EXPECT_TRUE(Page().goalsEmpty());
    EXPECT_EQ(Page().quotes()->count(), 14);
    EXPECT_EQ(Line(Page().quotes(), 0)->text(), QStringLiteral("Be kind to you"));

    Page().RestoreGoalDefaults();
    EXPECT_EQ(Focus().GetReminders(), FocusContent::DefaultGoals());
    EXPECT_EQ(Page().goals()->count(), 4);
}

TEST_F(RemindersPageViewModelTest, AddingTrimsTheTextAndBlankEntriesChangeNothing)
{
    struct Case {
        const char* name;
        void (RemindersPageViewModel::*setEntry)(const QString&);
        void (RemindersPageViewModel::*add)();
        std::function<QStringList()> stored;
    };
    const Case cases[] = {
        { "todo", &RemindersPageViewModel::setNewTodo, &RemindersPageViewModel::AddTodo,
            [this] {
                QStringList texts;
                for (const TodoItem& item : Focus().GetTodos()) {
                    texts << item.Text;
                }
                return texts;
            } },
        { "goal", &RemindersPageViewModel::setNewGoal, &RemindersPageViewModel::AddGoal,
            [this] { return Focus().GetReminders(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int changed = SettingsChanged;
        (Page().*c.setEntry)(QStringLiteral("   "));
        (Page().*c.add)();
        EXPECT_TRUE(c.stored().isEmpty());
        EXPECT_EQ(SettingsChanged, changed);

        (Page().*c.setEntry)(QStringLiteral("  Walk  "));
        (Page().*c.add)();
        EXPECT_EQ(c.stored(), QStringList({ QStringLiteral("Walk") }));
    }
    EXPECT_EQ(Page().newTodo(), QString());
    EXPECT_EQ(Page().newGoal(), QString());
    EXPECT_FALSE(Page().todosEmpty());

    // Quotes go through the same steps, on top of the built-in ones.
    Page().setNewQuote(QStringLiteral("Slow is smooth"));
    Page().addQuoteCommand()->execute();
    EXPECT_EQ(Focus().GetQuotes().size(), 15);
    EXPECT_EQ(Focus().GetQuotes().last(), QStringLiteral("Slow is smooth"));
}

TEST_F(RemindersPageViewModelTest, EditingARowSavesAtOnceAndABlankRowStaysUntilTheNextShowing)
{
    Focus().SaveTodos({ TodoItem { QStringLiteral("Read"), false }, TodoItem { QStringLiteral("Run"), false } });
    Todo(0)->setDone(true);
    EXPECT_EQ(Focus().GetTodos(),
        QList<TodoItem>({ TodoItem { QStringLiteral("Read"), true }, TodoItem { QStringLiteral("Run"), false } }));
    Todo(1)->setText(QString());
    EXPECT_EQ(Focus().GetTodos(), QList<TodoItem>({ TodoItem { QStringLiteral("Read"), true } }));
    EXPECT_EQ(Page().todos()->count(), 2);
    Page().OnShown();
    EXPECT_EQ(Page().todos()->count(), 1);
}

TEST_F(RemindersPageViewModelTest, ClearDoneTakesTwoClicksAndStoresAlsoWhenNothingIsDone)
{
    Focus().SaveTodos({ TodoItem { QStringLiteral("Read"), true }, TodoItem { QStringLiteral("Run"), false },
        TodoItem { QStringLiteral("Cook"), true } });
    ArmedActionViewModel* clear = Page().clearDoneAction();
    EXPECT_EQ(clear->actionLabel(), QStringLiteral("Clear done"));
    clear->Trigger();
    EXPECT_EQ(clear->actionLabel(), QStringLiteral("Click again to clear"));
    EXPECT_EQ(Focus().GetTodos().size(), 3);
    clear->Trigger();
    EXPECT_EQ(Focus().GetTodos(), QList<TodoItem>({ TodoItem { QStringLiteral("Run"), false } }));
    EXPECT_EQ(Page().todos()->count(), 1);

    // With nothing done, the list is still written again.
    Db().SetSetting(QStringLiteral("focus_todos"), QStringLiteral("unreadable"));
    clear->Trigger();
    clear->Trigger();
    EXPECT_EQ(Focus().GetTodos(), QList<TodoItem>({ TodoItem { QStringLiteral("Run"), false } }));
}

TEST_F(RemindersPageViewModelTest, OnlyOneTwoClickButtonIsArmedAcrossTheSections)
{
    Focus().SaveTodos({ TodoItem { QStringLiteral("Read"), true } });
    Focus().SaveReminders({ QStringLiteral("Sleep early") });
    Page().clearDoneAction()->Trigger();
    ASSERT_TRUE(Page().clearDoneAction()->isArmed());

    ArmedActionViewModel* quoteRemove = Line(Page().quotes(), 3)->remove();
    quoteRemove->Trigger();
    EXPECT_TRUE(quoteRemove->isArmed());
    EXPECT_FALSE(Page().clearDoneAction()->isArmed());

    Todo(0)->remove()->Trigger();
    EXPECT_FALSE(quoteRemove->isArmed());
    Line(Page().goals(), 0)->remove()->Trigger();
    EXPECT_FALSE(Todo(0)->remove()->isArmed());

    // The second click removes the goal and stores the list.
    Line(Page().goals(), 0)->remove()->Trigger();
    EXPECT_TRUE(Page().goalsEmpty());
    EXPECT_TRUE(Focus().GetReminders().isEmpty());
}

TEST_F(RemindersPageViewModelTest, RemovingEveryQuoteKeepsTheListEmptyUntilRestored)
{
    while (Page().quotes()->count() > 0) {
        ArmedActionViewModel* remove = Line(Page().quotes(), 0)->remove();
        remove->Trigger();
        remove->Trigger();
    }
    EXPECT_TRUE(Page().quotesEmpty());
    EXPECT_TRUE(Focus().GetQuotes().isEmpty());
    Page().OnShown();
    EXPECT_TRUE(Page().quotesEmpty());
    Page().restoreQuoteDefaultsCommand()->execute();
    EXPECT_EQ(Focus().GetQuotes(), FocusContent::DefaultQuotes());
}

TEST_F(RemindersPageViewModelTest, SectionsFollowTheExactPageKeys)
{
    const std::pair<QString, int> cases[] = { { QStringLiteral("goals"), 1 }, { QStringLiteral("quotes"), 2 },
        { QStringLiteral("images"), 3 }, { QStringLiteral("todos"), 0 }, { QStringLiteral("quotes"), 2 },
        { QStringLiteral("Goals"), 0 }, { QString(), 0 } };
    QSignalSpy images(&Page(), &RemindersPageViewModel::isImagesChanged);
    for (const auto& [key, tab] : cases) {
        SCOPED_TRACE(key.toStdString());
        Page().selectSectionCommand()->execute(key);
        EXPECT_EQ(Page().selectedTab(), tab);
        EXPECT_EQ(Page().isImages(), tab == 3);
    }
    EXPECT_EQ(images.count(), 6); // every change of section, none for the same one
}

} // namespace
} // namespace qv
