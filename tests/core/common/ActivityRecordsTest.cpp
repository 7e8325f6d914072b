#include "common/ActivityEvent.h"
#include "common/ActivitySample.h"
#include "common/ActivityState.h"
#include "common/ForegroundInfo.h"
#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

ActivityEvent event(std::int64_t start, std::int32_t duration)
{
    return { .Id = 7,
        .StartTs = start,
        .DurationSec = duration,
        .App = QStringLiteral("chrome.exe"),
        .Title = QStringLiteral("News"),
        .State = ActivityState::Active };
}

TEST(ActivityEvent, ClippedToKeepsThePartInsideTheRange)
{
    const struct {
        std::int64_t start;
        std::int32_t duration;
        std::int64_t from;
        std::int64_t to;
        std::int64_t clippedStart;
        std::int64_t clippedEnd;
        const char* note;
    } cases[] = {
        { 100, 50, 0, 1000, 100, 150, "inside" },
        { 100, 50, 120, 1000, 120, 150, "starts before the range" },
        { 100, 50, 0, 130, 100, 130, "ends after the range" },
        { 100, 50, 120, 130, 120, 130, "covers the range" },
        { 100, 50, 150, 200, 150, 150, "ends where the range begins: empty" },
        { 100, 50, 200, 300, 200, 150, "wholly before: end below start" },
        { 400, 50, 200, 300, 400, 300, "wholly after: end below start" },
        { 100, 0, 0, 1000, 100, 100, "no duration" },
        { 2'147'483'000, 1000, 0, 3'000'000'000, 2'147'483'000, 2'147'484'000, "past 2038: 64-bit sums" },
    };
    for (const auto& c : cases) {
        const auto [start, end] = event(c.start, c.duration).ClippedTo(c.from, c.to);
        EXPECT_EQ(start, c.clippedStart) << c.note;
        EXPECT_EQ(end, c.clippedEnd) << c.note;
    }
}

TEST(ActivityEvent, WithDurationCopiesAndLeavesTheOriginal)
{
    const ActivityEvent original = event(100, 50);
    const ActivityEvent longer = original.WithDuration(80);
    EXPECT_EQ(original.DurationSec, 50);
    EXPECT_EQ(longer.DurationSec, 80);
    EXPECT_EQ(longer.Id, 7);
    EXPECT_EQ(longer.StartTs, original.StartTs);
    EXPECT_EQ(longer.App, original.App);
    EXPECT_EQ(longer.Title, original.Title);
    EXPECT_EQ(longer.State, original.State);
    EXPECT_NE(longer, original);
    EXPECT_EQ(longer.WithDuration(50), original);
}

TEST(ActivityEvent, EqualityComparesEveryMemberAndTextFormListsThem)
{
    const ActivityEvent base = event(100, 50);
    EXPECT_EQ(base, event(100, 50));
    ActivityEvent other = base;
    other.Id = 8;
    EXPECT_NE(other, base);
    other = base;
    other.State = ActivityState::Passive;
    EXPECT_NE(other, base);
    other = base;
    other.Title = QStringLiteral("news");
    EXPECT_NE(other, base);

    EXPECT_EQ(base.toString(),
        QStringLiteral("ActivityEvent { Id = 7, StartTs = 100, DurationSec = 50, "
                       "App = chrome.exe, Title = News, State = Active }"));
    EXPECT_EQ(ActivityEvent {}.toString(),
        QStringLiteral("ActivityEvent { Id = 0, StartTs = 0, DurationSec = 0, App = , Title = , State = Active }"));
}

TEST(ForegroundInfo, EqualityIsOrdinal)
{
    const ForegroundInfo a {
        .WindowId = 1, .ProcessId = 2, .App = QStringLiteral("chrome.exe"), .Title = QStringLiteral("Inbox")
    };
    ForegroundInfo b = a;
    EXPECT_EQ(a, b);
    b.Title = QStringLiteral("inbox");
    EXPECT_NE(a, b);
    b = a;
    b.App = QStringLiteral("Chrome.exe");
    EXPECT_NE(a, b);
    b = a;
    b.WindowId = 3;
    EXPECT_NE(a, b);
    // An untitled window reads the same whether its title is null or empty.
    EXPECT_EQ((ForegroundInfo { .WindowId = 1, .ProcessId = 2, .App = QString(), .Title = QString() }),
        (ForegroundInfo { .WindowId = 1, .ProcessId = 2, .App = QStringLiteral(""), .Title = QStringLiteral("") }));

    EXPECT_EQ(a.toString(),
        QStringLiteral("ForegroundInfo { WindowId = 1, ProcessId = 2, App = chrome.exe, Title = Inbox }"));
    EXPECT_EQ((ForegroundInfo { .WindowId = -9'000'000'000, .ProcessId = -1, .App = {}, .Title = {} }).toString(),
        QStringLiteral("ForegroundInfo { WindowId = -9000000000, ProcessId = -1, App = , Title =  }"));
}

TEST(ActivitySample, EqualityComparesTheInstantAndEveryMember)
{
    using namespace std::chrono;
    const QDateTime at(QDate(2024, 1, 2), QTime(10, 0), Qt::UTC);
    const ActivitySample sample { .At = at,
        .Foreground = ForegroundInfo { .WindowId = 1,
            .ProcessId = 2,
            .App = QStringLiteral("a.exe"),
            .Title = QStringLiteral("T") },
        .State = ActivityState::Active,
        .InputIdle = seconds(5) };

    ActivitySample same = sample;
    same.At = at.toOffsetFromUtc(2 * 3600); // the same instant, seen from another offset
    EXPECT_EQ(same, sample);

    ActivitySample other = sample;
    other.At = at.addSecs(1);
    EXPECT_NE(other, sample);
    other = sample;
    other.Foreground.reset();
    EXPECT_NE(other, sample);
    other = sample;
    other.State = ActivityState::Idle;
    EXPECT_NE(other, sample);
    other = sample;
    other.InputIdle += TimeSpan(1);
    EXPECT_NE(other, sample);

    EXPECT_EQ(sample.toString(),
        QStringLiteral("ActivitySample { At = 01/02/2024 10:00:00 +00:00, Foreground = ForegroundInfo { WindowId = "
                       "1, ProcessId = 2, App = a.exe, Title = T }, State = Active, InputIdle = 00:00:05 }"));
    const ActivitySample locked { .At = at.toOffsetFromUtc(-(5 * 3600 + 30 * 60)),
        .Foreground = std::nullopt,
        .State = ActivityState::Idle,
        .InputIdle = hours(50) + minutes(3) + seconds(4) + milliseconds(500) };
    EXPECT_EQ(locked.toString(),
        QStringLiteral("ActivitySample { At = 01/02/2024 04:30:00 -05:30, Foreground = , State = Idle, "
                       "InputIdle = 2.02:03:04.5000000 }"));
}

TEST(ActivityState, NamesRoundTripAndStoredFormsParse)
{
    for (const ActivityState state : { ActivityState::Active, ActivityState::Passive, ActivityState::Idle }) {
        EXPECT_EQ(parseActivityState(activityStateName(state)), state);
    }
    EXPECT_EQ(activityStateName(ActivityState::Idle), QStringLiteral("Idle"));
    const struct {
        const char* text;
        std::optional<ActivityState> expected;
    } cases[] = {
        { "Active", ActivityState::Active },
        { "Passive", ActivityState::Passive },
        { " Idle ", ActivityState::Idle },
        { "2", ActivityState::Idle },
        { "0", ActivityState::Active },
        { "3", std::nullopt },
        { "-1", std::nullopt },
        { "idle", std::nullopt },
        { "Away", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseActivityState(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

} // namespace
} // namespace qv
