#include "services/GuardActions.h"

#include "app/services/ServicesFixture.h"
#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using testing::ServicesFixture;

class GuardActionsTest : public ServicesFixture { };

TEST_F(GuardActionsTest, ThePauseAndTheRulesStatusAreTheEnginesOwn)
{
    GuardActions actions(Engine());
    int statsChanged = 0;
    Engine().StatsChanged.subscribe([&] { ++statsChanged; });
    EXPECT_EQ(actions.DisabledUntil(), std::nullopt);
    EXPECT_FALSE(actions.PauseUsedToday());

    actions.QuickDisable(10);
    EXPECT_EQ(actions.DisabledUntil(), Engine().DisabledUntil());
    EXPECT_EQ(actions.DisabledUntil(), std::optional<QDateTime>(Now().addSecs(600)));
    EXPECT_TRUE(actions.PauseUsedToday());

    const int before = statsChanged;
    actions.CancelQuickDisable();
    EXPECT_EQ(actions.DisabledUntil(), std::nullopt);
    EXPECT_TRUE(actions.PauseUsedToday()) << "the day's pause stays spent";
    EXPECT_GT(statsChanged, before) << "ending the pause announces the engine's stats";

    EXPECT_EQ(actions.GetStatus().size(), Engine().GetStatus().size());
}

} // namespace
} // namespace qv
