#include "CoordinatorFixture.h"
#include "app/viewmodels/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qv {
namespace {

using testing::FakePrompt;
using testing::FakeWindowService;

// The real presenter over fakes of the windows, toasts and prompts, on the manual clock.
class AlertPresenterTest : public testing::CoordinatorFixture {
protected:
    void SetUp() override
    {
        CoordinatorFixture::SetUp();
        Wire(false);
    }

    // A request whose callbacks are written down as "answered:<n>", "notshown:<s>" and "shown".
    std::shared_ptr<const AlertRequest> Request(const QString& id, AlertRank rank, int staySec = 30)
    {
        return std::make_shared<const AlertRequest>(AlertRequest { .SourceId = id,
            .Rank = rank,
            .Reason = id + QStringLiteral(" reason"),
            .Detail = id + QStringLiteral(" detail"),
            .StaySec = staySec,
            .SentenceRequired = true,
            .Snooze = SnoozeOffer { .Enabled = true, .Minutes = 5, .Remaining = 1 },
            .ShakeAllowed = rank != AlertRank::Restrict,
            .WindowId = 42,
            .Answered = [this, id](PromptAnswer a) { Calls.push_back(id + ":answered:" + promptAnswerName(a)); },
            .NotShown = [this, id](int s) { Calls.push_back(id + ":notshown:" + QString::number(s)); },
            .Body = id + QStringLiteral(" body"),
            .Shown = [this, id] { Calls.push_back(id + ":shown"); } });
    }

    // What the monitoring host does after each sample.
    void AfterSample() { SampleHandled.raise(ActivitySample { .At = Now() }); }

    std::shared_ptr<FakePrompt> LastPrompt() { return Prompts.Made.empty() ? nullptr : Prompts.Made.back(); }

    std::vector<QString> Calls;
};

TEST_F(AlertPresenterTest, ANoticeIsATwelveSecondToastOfTheMergedLines)
{
    Presenter().Raise(Request(QStringLiteral("a"), AlertRank::Notification));
    AfterSample();
    EXPECT_TRUE(Toasts.Toasts.empty()) << "a notice waits for requests to merge with";
    Clock().advance(std::chrono::seconds(15));
    AfterSample();
    ASSERT_EQ(Toasts.Toasts.size(), 1U);
    const auto& toast = Toasts.Toasts.front();
    EXPECT_EQ(toast.Title, QStringLiteral("a reason"));
    EXPECT_EQ(toast.Detail, QStringLiteral("a detail"));
    EXPECT_EQ(toast.Body, QStringLiteral("a body"));
    EXPECT_EQ(toast.Duration, std::chrono::milliseconds(12'000));
    EXPECT_EQ(Calls, std::vector<QString> { "a:shown" });
    EXPECT_TRUE(Prompts.Made.empty());
}

TEST_F(AlertPresenterTest, APageIsBuiltFromTheMergedAlert)
{
    Presenter().Raise(Request(QStringLiteral("w"), AlertRank::FullScreenWarning, 45));
    AfterSample();
    ASSERT_EQ(Windows.Shown.size(), 1U);
    const GuardPromptSetup expected { .GroupId = -1005,
        .TargetWindowId = 42,
        .Reason = QStringLiteral("w reason"),
        .Snooze = SnoozeOffer { .Enabled = true, .Minutes = 5, .Remaining = 1 },
        .StaySec = 45,
        .SentenceRequired = true,
        .ClosesItself = true,
        .ReasonDetail = QStringLiteral("w detail"),
        .ShakeAllowed = true };
    EXPECT_EQ(LastPrompt()->Setup, expected) << LastPrompt()->Setup.toString().toStdString();
    EXPECT_EQ(Windows.Shown.front().get(), LastPrompt().get());
    EXPECT_EQ(Presenter().CurrentPage(), LastPrompt().get());
    EXPECT_EQ(Toasts.Closed, 1) << "a page closes the toast on screen";
    EXPECT_EQ(Calls, std::vector<QString> { "w:shown" });

    // The answer reaches the request through the arbiter; the close after it changes nothing more.
    LastPrompt()->Answer(PromptAnswer::Snoozed);
    EXPECT_EQ(Calls, (std::vector<QString> { "w:shown", "w:answered:Snoozed" }));
    EXPECT_EQ(Presenter().CurrentPage(), nullptr);
    EXPECT_FALSE(Presenter().HasLive());
}

TEST_F(AlertPresenterTest, ABlockWaitsForTheUserAndAWarningClosesItself)
{
    Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict));
    AfterSample();
    ASSERT_NE(LastPrompt(), nullptr);
    EXPECT_FALSE(LastPrompt()->Setup.ClosesItself);
    EXPECT_FALSE(LastPrompt()->Setup.ShakeAllowed);
}

TEST_F(AlertPresenterTest, EachPageTakesTheNextIdAndReplacesThePreviousWithoutWithdrawing)
{
    Presenter().Raise(Request(QStringLiteral("w"), AlertRank::FullScreenWarning));
    AfterSample();
    const auto first = LastPrompt();
    // A block that outranks the warning merges into the live alert and shows it again as a new page.
    Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict));
    AfterSample();
    const auto second = LastPrompt();
    ASSERT_NE(first, second);
    EXPECT_EQ(first->Setup.GroupId, -1005);
    EXPECT_EQ(second->Setup.GroupId, -1006);
    EXPECT_EQ(second->Setup.Reason, QStringLiteral("b reason  ·  w reason"));
    EXPECT_EQ(first->CloseRequests, 1) << "the older page is closed without an answer";
    EXPECT_TRUE(Presenter().HasLive()) << "replacing a page does not withdraw the live alert";
    EXPECT_EQ(Presenter().CurrentPage(), second.get());
    EXPECT_EQ(Calls, (std::vector<QString> { "w:shown", "b:shown" }));
}

TEST_F(AlertPresenterTest, ThePageClosedWithoutAnAnswerWithdrawsTheLiveAlert)
{
    Presenter().Raise(Request(QStringLiteral("w"), AlertRank::FullScreenWarning));
    AfterSample();
    LastPrompt()->RequestClose();
    EXPECT_FALSE(Presenter().HasLive());
    EXPECT_EQ(Presenter().CurrentPage(), nullptr);
    EXPECT_EQ(Calls, (std::vector<QString> { "w:shown", "w:notshown:0" }));
}

TEST_F(AlertPresenterTest, ClearClosesThePageAndForgetsIt)
{
    Presenter().Raise(Request(QStringLiteral("w"), AlertRank::FullScreenWarning));
    AfterSample();
    Presenter().Clear();
    EXPECT_EQ(LastPrompt()->CloseRequests, 1);
    EXPECT_EQ(Presenter().CurrentPage(), nullptr);
    EXPECT_TRUE(Presenter().HasLive()) << "the close after Clear is not the current page's any more";
    Presenter().Clear();
    EXPECT_EQ(LastPrompt()->CloseRequests, 1);
}

TEST_F(AlertPresenterTest, ARefusedWindowTellsTheRequestsAtOnce)
{
    Windows.Mode = FakeWindowService::PromptMode::Refuse;
    Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict));
    AfterSample();
    EXPECT_EQ(Presenter().CurrentPage(), nullptr);
    EXPECT_FALSE(Presenter().HasLive());
    EXPECT_EQ(Calls, std::vector<QString> { "b:notshown:0" });
}

TEST_F(AlertPresenterTest, AFailedWindowIsLoggedAndForgotten)
{
    test::LogCapture log;
    Windows.Mode = FakeWindowService::PromptMode::Throw;
    Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict));
    AfterSample();
    EXPECT_EQ(Presenter().CurrentPage(), nullptr);
    ASSERT_EQ(log.errors().size(), 1);
    EXPECT_TRUE(log.errors().front().startsWith(QStringLiteral("alert page failed to open: ")))
        << log.text().toStdString();
    // The arbiter treats the failure as a surface error and lets the owner ask again in 30 s.
    EXPECT_EQ(Calls, std::vector<QString> { "b:notshown:30" });
}

TEST_F(AlertPresenterTest, ARequestTheArbiterCannotTakeNowIsToldToAskAgain)
{
    Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict));
    AfterSample();
    EXPECT_EQ(Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict)), 2);
    EXPECT_EQ(Calls, (std::vector<QString> { "b:shown", "b:notshown:0" }));
}

TEST_F(AlertPresenterTest, AfterDisposeSamplesNoLongerFlush)
{
    Presenter().Raise(Request(QStringLiteral("b"), AlertRank::Restrict));
    Presenter().Dispose();
    AfterSample();
    EXPECT_TRUE(Windows.Shown.empty());
}

} // namespace
} // namespace qv
