#include "storage/FocusContent.h"

#include "StoresFixture.h"

namespace qv {
namespace {

class FocusContentTest : public testing::StoresFixture {
protected:
    void SetUp() override
    {
        StoresFixture::SetUp();
        m_focus = std::make_unique<FocusContent>(Db());
    }
    FocusContent& Focus() { return *m_focus; }
    std::unique_ptr<FocusContent> m_focus;
};

TEST_F(FocusContentTest, TodosKeepDoneItemsAndDropBlankOnes)
{
    EXPECT_TRUE(Focus().GetTodos().isEmpty());
    Focus().SaveTodos({ TodoItem { .Text = QStringLiteral(" call mum "), .Done = true },
        TodoItem { .Text = QStringLiteral("   "), .Done = false } });
    EXPECT_EQ(Db().GetSetting(QStringLiteral("focus_todos")), QStringLiteral(R"([{"text":" call mum ","done":true}])"));
    EXPECT_EQ(
        Focus().GetTodos(), (QList<TodoItem> { TodoItem { .Text = QStringLiteral(" call mum "), .Done = true } }));
}

TEST_F(FocusContentTest, RemindersAndQuotesAreCleaned)
{
    Focus().SaveReminders({ QStringLiteral(" walk outside "), QStringLiteral(""), QStringLiteral("read") });
    EXPECT_EQ(Db().GetSetting(QStringLiteral("focus_reminders")), QStringLiteral(R"(["walk outside","read"])"));
    EXPECT_EQ(Focus().GetReminders(), (QStringList { "walk outside", "read" }));
    Focus().SaveQuotes({ QStringLiteral("\tStay \n") });
    EXPECT_EQ(Focus().GetQuotes(), QStringList { "Stay" });
}

TEST_F(FocusContentTest, OnlyAnAbsentBlankOrUnreadableQuoteListFallsBackToTheBuiltInOnes)
{
    struct Case {
        const char* stored; // nullptr: absent
        QStringList expected;
    };
    const QStringList builtIn = FocusContent::DefaultQuotes();
    const std::vector<Case> cases {
        { nullptr, builtIn },
        { "  ", builtIn },
        { "null", builtIn },
        { "not json", builtIn },
        { R"(["a", 1])", builtIn },
        { "[]", {} },
        { R"(["a"])", { "a" } },
    };
    for (const Case& c : cases) {
        FocusContent focus(Db());
        if (c.stored) {
            Db().SetSetting(QStringLiteral("focus_quotes"), QString::fromUtf8(c.stored));
        }
        EXPECT_EQ(focus.GetQuotes(), c.expected) << (c.stored ? c.stored : "(absent)");
    }
    EXPECT_EQ(builtIn.size(), 14);
    EXPECT_EQ(builtIn.first(), QStringLiteral("Be kind to you"));
    EXPECT_EQ(builtIn.last(), QStringLiteral("Be patient with yourself"));
    EXPECT_EQ(FocusContent::DefaultGoals().size(), 4);

    Db().SetSetting(QStringLiteral("focus_reminders"), QStringLiteral("{broken"));
    EXPECT_TRUE(Focus().GetReminders().isEmpty()) << "goals have no fallback";
    EXPECT_EQ(Db().GetSetting(QStringLiteral("focus_reminders")), QStringLiteral("{broken")) << "no repair on reading";
}

TEST_F(FocusContentTest, AFailedSaveKeepsTheNewListForTheRun)
{
    FailWrites(QStringLiteral("setting"));
    Focus().SaveQuotes({});
    EXPECT_EQ(SaveFailures(), 1);
    EXPECT_TRUE(Focus().GetQuotes().isEmpty());
}

} // namespace
} // namespace qv
