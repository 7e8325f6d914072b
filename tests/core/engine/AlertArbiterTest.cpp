#include "clashes/AlertArbiter.h"

#include "alerts/IAlertSurface.h"
#include "clashes/MergedAlert.h"
#include "common/ManualClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// One step of a request sequence.
struct Op {
    enum Kind { Raise, Wait, Flush, Answer, StepAway, Withdraw } kind;
    std::string id; // Raise: source id, also the reason text
    AlertRank rank = AlertRank::Notification;
    int n = 0; // Raise: stay seconds; Wait: seconds; Answer: the answer
    int snoozeMinutes = 0;
};
Op notice(const std::string& id)
{
    return { Op::Raise, id, AlertRank::Notification };
}
Op warning(const std::string& id, int stay = 60)
{
    return { Op::Raise, id, AlertRank::FullScreenWarning, stay };
}
Op block(const std::string& id, int snooze = 0)
{
    return { Op::Raise, id, AlertRank::Restrict, 0, snooze };
}
Op wait(int seconds)
{
    return { Op::Wait, {}, {}, seconds };
}
Op flush()
{
    return { Op::Flush };
}
Op answer(PromptAnswer a)
{
    return { Op::Answer, {}, {}, int(a) };
}
Op stepAway()
{
    return { Op::StepAway };
}
Op withdraw()
{
    return { Op::Withdraw };
}

class Surface final : public IAlertSurface {
public:
    enum Mode { Accept, Decline, Fail } mode = Accept;
    Lines* log = nullptr;
    bool Show(const char* what, const MergedAlert& alert)
    {
        if (mode == Fail) {
            throw std::runtime_error("no screen");
        }
        log->push_back(
            std::string(what) + " " + alert.TopLine().toStdString() + " stay=" + std::to_string(alert.StaySec()));
        return mode == Accept;
    }
    bool ShowNotice(const MergedAlert& alert) override { return Show("notice", alert); }
    bool ShowPage(const MergedAlert& alert) override { return Show("page", alert); }
    void Clear() override { log->push_back("clear"); }
};

struct Case {
    const char* name;
    std::vector<Op> ops;
    Lines expected;
    Surface::Mode mode = Surface::Accept;
};

// Lines: "<id>=<outcome>" for each raise, the surface's calls, and the callbacks as
// "<id> answered <n>", "<id> notShown <s>", "<id> shown".
const Case kCases[] = {
    { "NoticesMergeAndWaitOutTheWindow",
        { notice("a"), wait(5), notice("b"), wait(9), flush(), wait(1), flush(), wait(1), notice("c") },
        { "a=0", "b=0", "notice a  ·  b stay=0", "a shown", "b shown", "c=2" } },
    { "BlockMergesIntoALiveWarningAtAnyAge", { warning("w"), flush(), wait(60), block("k"), flush() },
        { "w=0", "page w stay=60", "w shown", "k=0", "page k  ·  w stay=0", "k shown" } },
    { "NoticeOutsideTheWindowOfALiveBlockIsDismissed", { block("k"), flush(), wait(16), notice("n") },
        { "k=0", "page k stay=0", "k shown", "n answered 0", "n=1" } },
    { "SameSourceTwiceIsRefused", { warning("w"), warning("w"), flush() },
        { "w=0", "w=2", "page w stay=60", "w shown" } },
    { "SnoozedBlockAnswersPeersLaterAndQuietensLesserAlerts",
        { block("k", 5), block("k2"), warning("w"), flush(), answer(PromptAnswer::Snoozed), warning("w2"), block("k3"),
            wait(300), answer(PromptAnswer::Dismissed), warning("w3") },
        { "k=0", "k2=0", "w=0", "page k  ·  k2  ·  w stay=0", "k shown", "k2 shown", "w shown", "k answered 1",
            "k2 notShown 300", "w answered 0", "w2 answered 0", "w2=1", "k3=0", "k3 answered 0", "w3=0" } },
    { "DeferredBlockAlsoQuietensAndAnswersItsPeersAlike",
        { block("k", 5), block("k2"), notice("n"), flush(), answer(PromptAnswer::Deferred), warning("w") },
        { "k=0", "k2=0", "n=0", "page k  ·  k2  ·  n stay=0", "k shown", "k2 shown", "n shown", "k answered 2",
            "k2 answered 2", "n answered 0", "w answered 0", "w=1" } },
    { "WithdrawAfterANoticeWentByItselfClearsNothing", { notice("a"), wait(15), flush(), wait(12), withdraw() },
        { "a=0", "notice a stay=0", "a shown" } },
    { "DismissedPageStartsNoQuietPeriod", { block("k", 5), flush(), answer(PromptAnswer::Dismissed), warning("w") },
        { "k=0", "page k stay=0", "k shown", "k answered 0", "w=0" } },
    { "StaySecComesFromTheLeadingRankOnly", { warning("a", 30), notice("n"), warning("b", 90), flush() },
        { "a=0", "n=0", "b=0", "page a  ·  b  ·  n stay=90", "a shown", "n shown", "b shown" } },
    { "StepAwayKeepsABlock", { block("k"), flush(), stepAway() }, { "k=0", "page k stay=0", "k shown" } },
    { "StepAwayTakesDownAWarning", { warning("w"), flush(), stepAway() },
        { "w=0", "page w stay=60", "w shown", "clear", "w notShown 0" } },
    { "WithdrawDropsNoticesSilently", { notice("n"), warning("w"), withdraw() },
        { "n=0", "w=0", "clear", "w notShown 0" } },
    { "ShownNoticeIsGone12sLater", { notice("a"), wait(15), flush(), wait(12), notice("b") },
        { "a=0", "notice a stay=0", "a shown", "b=0" } },
    { "MergeAfterAShowShowsAgainButReportsOnlyNewcomers",
        { warning("w"), flush(), wait(3), warning("v"), flush(), flush() },
        { "w=0", "page w stay=60", "w shown", "v=0", "page w  ·  v stay=60", "v shown" } },
    { "DeclinedShowDropsTheAlertAndAsksAgainAtOnce", { warning("w"), notice("n"), flush(), warning("w") },
        { "w=0", "n=0", "page w  ·  n stay=60", "w notShown 0", "n notShown 0", "w=0" }, Surface::Decline },
    { "FailingSurfaceAsksAgainAfter30s", { block("k"), flush() }, { "k=0", "k notShown 30" }, Surface::Fail },
};

class ArbiterSequence : public ::testing::TestWithParam<Case> { };

TEST_P(ArbiterSequence, ShowsAndSettlesAsExpected)
{
    const Case& c = GetParam();
    ManualClock clock(QDateTime(QDate(2024, 3, 11), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Berlin"));
    Lines log;
    Surface surface;
    surface.mode = c.mode;
    surface.log = &log;
    AlertArbiter arbiter(clock, surface);
    for (const Op& op : c.ops) {
        switch (op.kind) {
        case Op::Raise: {
            const std::string id = op.id;
            auto request = std::make_shared<const AlertRequest>(AlertRequest { .SourceId = QString::fromStdString(id),
                .Rank = op.rank,
                .Reason = QString::fromStdString(id),
                .StaySec = op.n,
                .Snooze = SnoozeOffer { .Enabled = op.snoozeMinutes > 0, .Minutes = op.snoozeMinutes, .Remaining = 1 },
                .Answered = [&log, id](PromptAnswer a) { log.push_back(id + " answered " + std::to_string(int(a))); },
                .NotShown = [&log, id](int s) { log.push_back(id + " notShown " + std::to_string(s)); },
                .Shown = [&log, id] { log.push_back(id + " shown"); } });
            const int outcome = arbiter.Raise(request);
            log.push_back(id + "=" + std::to_string(outcome));
            break;
        }
        case Op::Wait:
            clock.advance(std::chrono::seconds(op.n));
            break;
        case Op::Flush:
            arbiter.Flush();
            break;
        case Op::Answer:
            arbiter.Answer(PromptAnswer(op.n));
            break;
        case Op::StepAway:
            arbiter.StepAway();
            break;
        case Op::Withdraw:
            arbiter.Withdraw();
            break;
        }
    }
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ArbiterSequence, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

std::shared_ptr<const AlertRequest> withReason(
    const char* id, const char* reason, AlertRank rank = AlertRank::Notification)
{
    return std::make_shared<const AlertRequest>(
        AlertRequest { .SourceId = QString::fromLatin1(id), .Rank = rank, .Reason = QString::fromLatin1(reason) });
}

TEST(MergedAlertTest, TopLineCountsDistinctReasonsBeyondTheThird)
{
    const MergedAlert four = MergedAlert::Of({ withReason("1", "a"), withReason("2", "b"), withReason("3", ""),
        withReason("4", "a"), withReason("5", "c"), withReason("6", "d") });
    EXPECT_EQ(four.TopLine(), QStringLiteral("a  ·  b  ·  c  ·  +1 more"));
    const MergedAlert five = MergedAlert::Of({ withReason("1", "a"), withReason("2", "b"), withReason("3", "c"),
        withReason("4", "d"), withReason("5", "e") });
    EXPECT_EQ(five.TopLine(), QStringLiteral("a  ·  b  ·  c  ·  +2 more"));
    EXPECT_EQ(five.SourceIds(), QStringList({ "1", "2", "3", "4", "5" }));
}

TEST(MergedAlertTest, LeaderIsStrongestThenLongestStayThenEarliest)
{
    auto a = withReason("a", "a", AlertRank::FullScreenWarning);
    auto b = std::make_shared<const AlertRequest>(
        AlertRequest { .SourceId = QStringLiteral("b"), .Rank = AlertRank::FullScreenWarning, .StaySec = 30 });
    auto n = withReason("n", "n");
    EXPECT_EQ(MergedAlert::LeaderOf({ n, a, b }), b);
    EXPECT_EQ(MergedAlert::Of({ n, a, b }).SourceIds(), QStringList({ "b", "a", "n" }));
    EXPECT_THROW(MergedAlert::LeaderOf({}), std::invalid_argument);
}

TEST(MergedAlertTest, PeersOfTheLeaderDecideThePageAndWeakerRequestsAddOnlyTexts)
{
    const auto request = [](const char* id, AlertRank rank, int stay, bool sentence, bool shake, const char* detail,
                             const char* body) {
        return std::make_shared<const AlertRequest>(AlertRequest { .SourceId = QString::fromLatin1(id),
            .Rank = rank,
            .Reason = QStringLiteral("r") + QString::fromLatin1(id),
            .Detail = QString::fromLatin1(detail),
            .StaySec = stay,
            .SentenceRequired = sentence,
            .Snooze = SnoozeOffer { .Enabled = true, .Minutes = stay / 10, .Remaining = 1 },
            .ShakeAllowed = shake,
            .WindowId = stay,
            .Body = QString::fromLatin1(body) });
    };
    const auto n = request("n", AlertRank::Notification, 120, true, false, "dn", "bn");
    const auto a = request("a", AlertRank::FullScreenWarning, 30, false, true, "da", "ba");
    const auto b = request("b", AlertRank::FullScreenWarning, 60, true, true, "", "bb");
    const auto m = request("m", AlertRank::Notification, 0, false, false, "da", "bm");
    const MergedAlert alert = MergedAlert::Of({ n, a, b, m });
    EXPECT_EQ(alert.Rank(), AlertRank::FullScreenWarning);
    EXPECT_EQ(alert.StaySec(), 60); // the notice's 120 does not count
    EXPECT_TRUE(alert.SentenceRequired());
    EXPECT_TRUE(alert.ShakeAllowed()); // the notice's refusal does not count
    EXPECT_EQ(alert.WindowId(), 60); // the leader's
    EXPECT_EQ(alert.Snooze(), b->Snooze);
    EXPECT_EQ(alert.SourceIds(), QStringList({ "b", "a", "n", "m" }));
    EXPECT_EQ(alert.TopLine(), QStringLiteral("ra  ·  rb  ·  rn  ·  +1 more"));
    EXPECT_EQ(alert.DetailLine(), QStringLiteral("da  ·  dn")); // empty and repeated details skipped
    EXPECT_EQ(alert.BodyLine(), QStringLiteral("ba  ·  bb  ·  bn")); // three, with no count beyond
    EXPECT_FALSE(MergedAlert::Of({ a, request("c", AlertRank::FullScreenWarning, 0, false, false, "", "") })
                     .ShakeAllowed()); // every peer must allow the shake
}

TEST(AlertArbiterTest, MissingRequestIsAnArgumentError)
{
    ManualClock clock(QDateTime(QDate(2024, 3, 11), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc());
    Lines log;
    Surface surface;
    surface.log = &log;
    AlertArbiter arbiter(clock, surface);
    EXPECT_THROW(arbiter.Raise(nullptr), std::invalid_argument);
    EXPECT_FALSE(arbiter.HasLive());
}

} // namespace
} // namespace qv
