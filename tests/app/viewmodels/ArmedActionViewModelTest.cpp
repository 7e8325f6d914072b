#include "viewmodels/ArmedActionViewModel.h"

#include "GuiApp.h"
#include "LogCapture.h"

#include <QCoreApplication>
#include <QPromise>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace qv {
namespace {

QFuture<void> Done()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

class ArmedActionTest : public ::testing::Test {
protected:
    int runs = 0;
    std::unique_ptr<QPromise<void>> pending; // when set, the action's future stays open
    bool fail = false;

    ArmedActionViewModel action { QStringLiteral("Delete alarm"), QStringLiteral("Click again to delete"), [this] {
                                     ++runs;
                                     if (fail) {
                                         throw std::runtime_error("alarm store failed");
                                     }
                                     if (pending) {
                                         return pending->future();
                                     }
                                     return Done();
                                 } };
};

TEST_F(ArmedActionTest, FirstTriggerOnlyArmsAndSecondRunsTheActionOnce)
{
    QSignalSpy armed(&action, &ArmedActionViewModel::armed);
    EXPECT_EQ(action.actionLabel(), QStringLiteral("Delete alarm"));

    QFuture<void> first = action.Trigger();
    EXPECT_TRUE(first.isFinished());
    EXPECT_TRUE(action.isArmed());
    EXPECT_EQ(action.actionLabel(), QStringLiteral("Click again to delete"));
    ASSERT_EQ(armed.count(), 1);
    EXPECT_EQ(armed.front().front().value<ArmedActionViewModel*>(), &action);
    EXPECT_EQ(runs, 0);

    action.Trigger().waitForFinished();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(action.isArmed());
    EXPECT_EQ(action.actionLabel(), QStringLiteral("Delete alarm"));
    EXPECT_EQ(armed.count(), 1);
}

TEST_F(ArmedActionTest, ArmingNotifiesIsArmedThenActionLabel)
{
    QStringList order;
    QObject::connect(&action, &ArmedActionViewModel::isArmedChanged, [&] { order << QStringLiteral("isArmed"); });
    QObject::connect(&action, &ArmedActionViewModel::actionLabelChanged, [&] { order << action.actionLabel(); });
    action.setIsArmed(true);
    EXPECT_EQ(order, (QStringList { QStringLiteral("isArmed"), QStringLiteral("Click again to delete") }));
}

TEST_F(ArmedActionTest, SettingTheCurrentValueRaisesNothing)
{
    QSignalSpy isArmed(&action, &ArmedActionViewModel::isArmedChanged);
    QSignalSpy label(&action, &ArmedActionViewModel::actionLabelChanged);
    action.setIsArmed(false);
    action.Trigger();
    action.setIsArmed(true);
    EXPECT_EQ(isArmed.count(), 1);
    EXPECT_EQ(label.count(), 1);
}

TEST_F(ArmedActionTest, DisarmedFromOutsideTheNextTriggerArmsAgain)
{
    action.Trigger();
    action.setIsArmed(false);
    action.Trigger();
    EXPECT_TRUE(action.isArmed());
    EXPECT_EQ(runs, 0);
}

TEST_F(ArmedActionTest, AFailingActionFaultsTheTriggerAndLeavesItDisarmed)
{
    fail = true;
    action.Trigger();
    QFuture<void> second = action.Trigger();
    EXPECT_THROW(second.waitForFinished(), std::runtime_error);
    EXPECT_FALSE(action.isArmed());
}

TEST_F(ArmedActionTest, TheCommandIsKeptAndCannotRunTwiceWhileTheActionRuns)
{
    ICommand* command = action.triggerCommand();
    EXPECT_EQ(action.triggerCommand(), command);
    pending = std::make_unique<QPromise<void>>();
    pending->start();

    command->execute();
    command->execute(); // runs the action, which stays open
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(command->canExecute());
    command->execute();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(action.isArmed());

    pending->finish();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(command->canExecute());
    command->execute();
    EXPECT_TRUE(action.isArmed());
}

TEST_F(ArmedActionTest, TheCommandLogsAFailingActionInsteadOfThrowing)
{
    test::LogCapture log;
    fail = true;
    ICommand* command = action.triggerCommand();
    command->execute();
    EXPECT_NO_THROW(command->execute());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.errors().size(), 1);
    EXPECT_TRUE(command->canExecute());
}

} // namespace
} // namespace qv
