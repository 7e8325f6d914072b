#include "interventions/RuleAlertText.h"

#include "app/services/ServicesFixture.h"
#include "interventions/InterventionCoordinator.h"
#include "storage/FocusContent.h"

#include <gtest/gtest.h>
#include <string>

namespace qv {
namespace {

struct DetailCase {
    const char* name;
    int restrictAfterMinutes;
    RestrictReason reason;
    QString detail;
};

class RuleBlockDetail : public ::testing::TestWithParam<DetailCase> { };

TEST_P(RuleBlockDetail, JoinsBlockTimeTriggerAndUse)
{
    const DetailCase& c = GetParam();
    auto group = std::make_shared<GuardGroup>();
    group->Config.RestrictAfterMinutes = c.restrictAfterMinutes;
    const RestrictBlock block { .Group = group, .UsedSecToday = 3900, .Reason = c.reason };
    EXPECT_EQ(RuleAlertText::DetailFor(block), c.detail);
}

INSTANTIATE_TEST_SUITE_P(Blocks, RuleBlockDetail,
    ::testing::Values(DetailCase { "allowance_spent", 45, RestrictReason::AllowanceSpent,
                          "blocks after 45m  ·  allowance used up  ·  1h 05m today" },
        DetailCase { "from_the_first_minute_has_no_trigger", 0, RestrictReason::AllowanceSpent,
            "blocked from the first minute  ·  1h 05m today" },
        DetailCase { "still_in_use", 0, RestrictReason::StillInUse,
            "blocked from the first minute  ·  still in use 15s after the last block  ·  1h 05m today" },
        DetailCase { "bypass_over", 90, RestrictReason::BypassOver,
            "blocks after 1h 30m  ·  emergency bypass over  ·  1h 05m today" },
        // The smallest stored number whose seconds no longer fit an int reads as a whole day.
        DetailCase { "stored_beyond_a_day", 35'791'395, RestrictReason::AllowanceSpent,
            "blocks after 24h 00m  ·  allowance used up  ·  1h 05m today" }),
    [](const ::testing::TestParamInfo<DetailCase>& info) { return std::string(info.param.name); });

class ToastBodyTest : public testing::ServicesFixture { };

TEST_F(ToastBodyTest, TakesTheFirstOpenTodoThenAGoalThenAQuote)
{
    FocusContent focus(Db());
    // Nothing saved: one of the built-in quotes.
    EXPECT_TRUE(FocusContent::DefaultQuotes().contains(InterventionCoordinator::ToastBody(focus)));

    focus.SaveQuotes({ QStringLiteral("Only quote") });
    EXPECT_EQ(InterventionCoordinator::ToastBody(focus), QStringLiteral("Only quote"));

    focus.SaveReminders({ QStringLiteral("Walk more") });
    EXPECT_EQ(InterventionCoordinator::ToastBody(focus), QStringLiteral("Walk more"));

    focus.SaveTodos({ TodoItem { .Text = QStringLiteral("Finished"), .Done = true },
        TodoItem { .Text = QStringLiteral("Water the plants") }, TodoItem { .Text = QStringLiteral("Later") } });
    EXPECT_EQ(InterventionCoordinator::ToastBody(focus), QStringLiteral("Next up: Water the plants"));

    // A saved empty list of quotes falls back to the built-in ones.
    focus.SaveTodos({});
    focus.SaveReminders({});
    focus.SaveQuotes({});
    EXPECT_TRUE(FocusContent::DefaultQuotes().contains(InterventionCoordinator::ToastBody(focus)));
}

} // namespace
} // namespace qv
