#include "GuiApp.h"
#include "viewmodels/BlockConfirmDialogViewModel.h"
#include "viewmodels/ConfessionDialogViewModel.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/SupportPromptViewModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kSentence = QStringLiteral("I choose to stop now.");

// A confession over a stopwatch the test moves.
struct Confession {
    explicit Confession(int waitSec)
        : vm(QStringLiteral("Quit?"), QStringLiteral("Body"), kSentence, waitSec, [this] { return elapsedMs; })
    {
    }
    void At(qint64 ms)
    {
        elapsedMs = ms;
        vm.tick();
    }
    qint64 elapsedMs = 0;
    ConfessionDialogViewModel vm;
};

TEST(ConfessionDialogViewModel, CountsTheWaitDownByTheStopwatch)
{
    Confession c(60);
    EXPECT_EQ(c.vm.secondsLeft(), 60);
    EXPECT_TRUE(c.vm.waiting());
    EXPECT_DOUBLE_EQ(c.vm.waitFraction(), 0.0);
    c.At(999);
    EXPECT_EQ(c.vm.secondsLeft(), 60) << "60 during the whole first second";
    c.At(1000);
    EXPECT_EQ(c.vm.secondsLeft(), 59);
    c.At(30'000);
    EXPECT_DOUBLE_EQ(c.vm.waitFraction(), 0.5);
    c.At(59'999);
    EXPECT_EQ(c.vm.secondsLeft(), 1);
    EXPECT_FALSE(c.vm.waited());
    c.At(60'000);
    EXPECT_EQ(c.vm.secondsLeft(), 0);
    EXPECT_TRUE(c.vm.waited());
    EXPECT_FALSE(c.vm.waiting());
    c.At(90'000);
    EXPECT_DOUBLE_EQ(c.vm.waitFraction(), 1.0);
}

TEST(ConfessionDialogViewModel, NoWaitOrANegativeOneIsOverAtOnce)
{
    for (const int wait : { 0, -5 }) {
        Confession c(wait);
        EXPECT_TRUE(c.vm.waited()) << wait;
        EXPECT_EQ(c.vm.secondsLeft(), 0) << wait;
        EXPECT_DOUBLE_EQ(c.vm.waitFraction(), 1.0) << wait;
    }
}

TEST(ConfessionDialogViewModel, ContinueNeedsTheWaitAndTheMatchingSentence)
{
    Confession c(10);
    QSignalSpy canConfirm(&c.vm, &ConfessionDialogViewModel::canConfirmChanged);
    QSignalSpy answered(&c.vm, &ConfessionDialogViewModel::answered);
    c.vm.setTyped(QStringLiteral("i choose to stop now"));
    EXPECT_FALSE(c.vm.canConfirm()) << "not during the wait";
    c.vm.confirmCommand()->execute();
    EXPECT_EQ(answered.count(), 0);
    c.At(10'000);
    EXPECT_TRUE(c.vm.canConfirm());
    EXPECT_EQ(canConfirm.count(), 1);
    c.vm.setTyped(QStringLiteral("i choose to stop no"));
    EXPECT_FALSE(c.vm.canConfirm()) << "the keystroke that breaks the match";
    c.vm.setTyped(QStringLiteral("I choose to stop, now!"));
    EXPECT_TRUE(c.vm.canConfirm());
    EXPECT_EQ(canConfirm.count(), 3);
    c.vm.confirmCommand()->execute();
    c.vm.closed();
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.front().front().toBool(), true);
    EXPECT_EQ(c.vm.Result(), true) << "closing after the answer keeps it";
}

TEST(ConfessionDialogViewModel, CancelAndClosingAnswerNo)
{
    Confession cancelled(0);
    cancelled.vm.cancelCommand()->execute();
    EXPECT_EQ(cancelled.vm.Result(), false);
    Confession closed(0);
    closed.vm.closed();
    EXPECT_EQ(closed.vm.Result(), false);
}

TEST(BlockConfirmDialogViewModel, TheManualBlocksTextsAndTheFirstAnswer)
{
    BlockConfirmDialogViewModel vm(30);
    EXPECT_EQ(vm.title(), QStringLiteral("Block everything now?"));
    EXPECT_EQ(vm.body(),
        QStringLiteral(
            "A full-screen block covers everything for 30 minutes. Only the ways out you picked can end it early."));
    EXPECT_EQ(vm.confirmText(), QStringLiteral("Block 30 min"));
    vm.confirmCommand()->execute();
    vm.closed();
    EXPECT_EQ(vm.Result(), true);

    BlockConfirmDialogViewModel given(
        QStringLiteral("Use today's pause?"), QStringLiteral("Body"), QStringLiteral("Pause"));
    EXPECT_EQ(given.title(), QStringLiteral("Use today's pause?"));
    EXPECT_EQ(given.confirmText(), QStringLiteral("Pause"));
    given.closed();
    given.confirmCommand()->execute();
    EXPECT_EQ(given.Result(), false);
}

TEST(SupportPromptViewModel, TheFirstAnswerCountsAndClosingRemindsLater)
{
    SupportPromptViewModel nope;
    nope.nopeCommand()->execute();
    nope.closed();
    EXPECT_EQ(nope.Result(), SupportPromptAnswer::Nope);

    SupportPromptViewModel closed;
    closed.closed();
    closed.donateCommand()->execute();
    EXPECT_EQ(closed.Result(), SupportPromptAnswer::RemindLater);

    SupportPromptViewModel donate;
    QSignalSpy answered(&donate, &SupportPromptViewModel::answered);
    donate.donateCommand()->execute();
    ASSERT_EQ(answered.count(), 1);
    EXPECT_EQ(answered.front().front().toInt(), static_cast<int>(SupportPromptAnswer::Donate));
}

} // namespace
} // namespace qv
