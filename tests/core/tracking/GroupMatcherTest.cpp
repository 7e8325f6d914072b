#include "guard/GroupMatcher.h"

#include "core/common/QtPrinters.h"
#include "guard/GroupStatus.h"
#include "guard/MemberUsage.h"
#include "matching/KnownBrowsers.h"

#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

GuardMember Member(qint64 id, MatchType type, const char* pattern)
{
    return GuardMember { .Id = id, .MatchType = type, .Pattern = QString::fromUtf8(pattern) };
}

GuardGroup Group(qint64 id, bool enabled, QList<GuardMember> members)
{
    GuardGroup group;
    group.Id = id;
    group.Name = QStringLiteral("Rule %1").arg(id);
    group.Enabled = enabled;
    group.Members = std::move(members);
    return group;
}

const QString kChrome = QStringLiteral("chrome.exe");
const QString kYouTubeTitle = QStringLiteral("Cute cats - YouTube - Google Chrome");

TEST(GroupMatcherTest, ClaimsAndMatchingMembersFollowEveryMemberWhateverTheGroupsFlag)
{
    const GuardGroup group = Group(1, false,
        { Member(10, MatchType::TitleContains, "cats"), Member(11, MatchType::AppExact, "notepad.exe"),
            Member(12, MatchType::Website, "YouTube"), Member(13, MatchType::AppContains, "CHROME") });

    EXPECT_TRUE(GroupMatcher::Claims(group, kChrome, kYouTubeTitle)) << "a disabled group still claims";
    const QList<GuardMember> matching = GroupMatcher::MatchingMembers(group, kChrome, kYouTubeTitle);
    ASSERT_EQ(matching.size(), 3);
    EXPECT_EQ(matching[0].Id, 10);
    EXPECT_EQ(matching[1].Id, 12);
    EXPECT_EQ(matching[2].Id, 13);

    EXPECT_FALSE(GroupMatcher::Claims(group, QStringLiteral("Code.exe"), QStringLiteral("main.cpp")));
    EXPECT_TRUE(GroupMatcher::MatchingMembers(group, QStringLiteral("Code.exe"), QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(GroupMatcher::Claims(Group(2, true, {}), kChrome, kYouTubeTitle));
}

TEST(GroupMatcherTest, MatchAllGivesTheEnabledClaimingGroupsInListOrder)
{
    const GroupMatcher matcher({ Group(1, true, { Member(1, MatchType::Website, "YouTube") }),
        Group(2, false, { Member(2, MatchType::AppExact, "chrome.exe") }),
        Group(3, true, { Member(3, MatchType::AppExact, "notepad.exe") }),
        Group(4, true, { Member(4, MatchType::TitleContains, "cute") }) });

    const std::vector<const GuardGroup*> matched = matcher.MatchAll(kChrome, kYouTubeTitle);
    ASSERT_EQ(matched.size(), 2U);
    EXPECT_EQ(matched[0]->Id, 1);
    EXPECT_EQ(matched[1]->Id, 4);
    EXPECT_EQ(matched[0], &matcher.Groups()[0]) << "the result points into the matcher's own list";

    EXPECT_TRUE(matcher.MatchAll(QStringLiteral("calc.exe"), QString()).empty());
    EXPECT_TRUE(GroupMatcher().MatchAll(kChrome, kYouTubeTitle).empty());
}

struct CoverCase {
    const char* name;
    QList<GuardGroup> groups;
    QString app;
    QString title;
    RuleCover expected;
};

class CoverOfTest : public ::testing::TestWithParam<CoverCase> { };

TEST_P(CoverOfTest, CoversAsTheMatchingMembersOfEnabledGroupsSay)
{
    const CoverCase& c = GetParam();
    const GroupMatcher matcher(c.groups);
    EXPECT_EQ(matcher.CoverOf(c.app, c.title), c.expected);
    // The app's part and the title's part put together give the same cover.
    const RuleCover parts = matcher.CoversApp(c.app)                   ? RuleCover::WholeApp
        : matcher.CoversTitle(c.title, KnownBrowsers::Contains(c.app)) ? RuleCover::SomeWindows
                                                                       : RuleCover::None;
    EXPECT_EQ(parts, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CoverOfTest,
    ::testing::Values(CoverCase { "NoGroups", {}, kChrome, kYouTubeTitle, RuleCover::None },
        CoverCase { "NothingMatches", { Group(1, true, { Member(1, MatchType::AppExact, "notepad.exe") }) }, kChrome,
            kYouTubeTitle, RuleCover::None },
        CoverCase { "AppExactMember", { Group(1, true, { Member(1, MatchType::AppExact, "Chrome.EXE") }) }, kChrome,
            kYouTubeTitle, RuleCover::WholeApp },
        CoverCase { "AppContainsMember", { Group(1, true, { Member(1, MatchType::AppContains, "chro") }) }, kChrome,
            QString(), RuleCover::WholeApp },
        CoverCase { "WebsiteOnly", { Group(1, true, { Member(1, MatchType::Website, "YouTube") }) }, kChrome,
            kYouTubeTitle, RuleCover::SomeWindows },
        CoverCase { "TitleOnly",
            { Group(
                1, true, { Member(1, MatchType::TitleContains, "cats"), Member(2, MatchType::TitleRegex, "^Cute") }) },
            kChrome, kYouTubeTitle, RuleCover::SomeWindows },
        CoverCase { "TitleMemberFirstThenAppMemberInALaterGroup",
            { Group(1, true, { Member(1, MatchType::TitleContains, "cats") }),
                Group(2, true, { Member(2, MatchType::AppExact, "chrome.exe") }) },
            kChrome, kYouTubeTitle, RuleCover::WholeApp },
        CoverCase { "DisabledGroupCoversNothing", { Group(1, false, { Member(1, MatchType::AppExact, "chrome.exe") }) },
            kChrome, kYouTubeTitle, RuleCover::None },
        CoverCase { "DisabledAppMemberLeavesTheEnabledTitleMember",
            { Group(1, false, { Member(1, MatchType::AppExact, "chrome.exe") }),
                Group(2, true, { Member(2, MatchType::TitleContains, "YouTube") }) },
            kChrome, kYouTubeTitle, RuleCover::SomeWindows },
        CoverCase { "WebsiteMemberNeverCoversANonBrowser",
            { Group(1, true, { Member(1, MatchType::Website, "YouTube") }) }, QStringLiteral("notepad.exe"),
            kYouTubeTitle, RuleCover::None }),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

struct LabelCase {
    int opens;
    int usedSec;
    const char* expected;
};

TEST(MemberUsageTest, LabelJoinsTheOpensAndAMinuteOrMoreOfUse)
{
    const LabelCase cases[] = {
        { 0, 0, "" },
        { 0, 59, "" },
        { 1, 30, "1 open" },
        { 2, 0, "2 opens" },
        { 0, 60, "1m" },
        { 3, 3700, "3 opens · 1h 01m" },
        { 1, 600, "1 open · 10m" },
    };
    for (const LabelCase& c : cases) {
        const MemberUsage usage { .Opens = c.opens, .UsedSec = c.usedSec };
        EXPECT_EQ(usage.Label(), QString::fromUtf8(c.expected)) << c.opens << " opens, " << c.usedSec << " s";
    }
}

TEST(GroupStatusTest, ComparesTheGroupByIdentity)
{
    const auto group = std::make_shared<const GuardGroup>(Group(1, true, {}));
    const auto twin = std::make_shared<const GuardGroup>(Group(1, true, {}));
    const GroupStatus status { .Group = group, .OpensToday = 2, .UsedSecToday = 60 };

    EXPECT_EQ(status, (GroupStatus { .Group = group, .OpensToday = 2, .UsedSecToday = 60 }));
    EXPECT_NE(status, (GroupStatus { .Group = twin, .OpensToday = 2, .UsedSecToday = 60 }));
    EXPECT_NE(status, (GroupStatus { .Group = group, .OpensToday = 2, .UsedSecToday = 61 }));
}

} // namespace
} // namespace qv
