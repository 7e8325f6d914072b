#include "guard/GuardGroup.h"

#include "guard/GuardSentences.h"
#include "guard/RuleColors.h"
#include "guard/RuleEnums.h"

#include <gtest/gtest.h>
#include <set>

namespace qv {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

GuardMember member(MatchType type, const char* pattern)
{
    GuardMember m;
    m.MatchType = type;
    m.Pattern = u8(pattern);
    return m;
}

TEST(GuardGroup, Defaults)
{
    const GuardGroup group;
    EXPECT_EQ(group.Id, 0);
    EXPECT_EQ(group.Name, QString());
    EXPECT_FALSE(group.Name.isNull());
    EXPECT_EQ(group.Color, u8("#C2410C"));
    EXPECT_TRUE(group.Enabled);
    EXPECT_EQ(group.SortOrder, 0);
    EXPECT_EQ(group.Config, GroupConfig());
    EXPECT_TRUE(group.Members.isEmpty());

    const GuardMember m;
    EXPECT_EQ(m.Id, 0);
    EXPECT_EQ(m.GroupId, 0);
    EXPECT_EQ(m.MatchType, MatchType::Website);
    EXPECT_EQ(m.Pattern, QString());
}

TEST(GuardMember, Describe)
{
    EXPECT_EQ(member(MatchType::AppExact, "steam.exe").Describe(), u8("App: steam.exe"));
    EXPECT_EQ(member(MatchType::AppContains, "WhatsApp").Describe(), u8("App containing \"WhatsApp\""));
    EXPECT_EQ(member(MatchType::TitleContains, "Prime Video").Describe(), u8("Title containing \"Prime Video\""));
    EXPECT_EQ(member(MatchType::TitleRegex, "^a.*b$").Describe(), u8("Title matching /^a.*b$/"));
    EXPECT_EQ(member(MatchType::Website, "youtube.com").Describe(), u8("youtube.com"));
}

TEST(GuardGroup, CloneIsADeepCopy)
{
    GuardGroup group;
    group.Id = 12;
    group.Name = u8("Videos");
    group.Color = u8("#2563EB");
    group.Enabled = false;
    group.SortOrder = 3;
    group.Config.WarnEnabled = true;
    group.Config.SetWarnRepeatMin(0);
    group.Config.WarnSnooze.SetMax(2);
    group.Members = { member(MatchType::Website, "youtube.com"), member(MatchType::AppExact, "vlc.exe") };
    group.Members[0].Id = 5;
    group.Members[0].GroupId = 12;

    GuardGroup copy = group.Clone();
    EXPECT_EQ(copy.Id, 12);
    EXPECT_EQ(copy.Name, group.Name);
    EXPECT_EQ(copy.Color, group.Color);
    EXPECT_FALSE(copy.Enabled);
    EXPECT_EQ(copy.SortOrder, 3);
    EXPECT_EQ(copy.Members, group.Members);
    EXPECT_EQ(copy.Config.ToJson(), group.Config.ToJson());
    // The copy went through the stored text, so its first warning is now assigned.
    EXPECT_FALSE(group.Config.HasWarnAfterMin());
    EXPECT_TRUE(copy.Config.HasWarnAfterMin());
    EXPECT_EQ(copy.Config.WarnAfterMin(), 1);

    // Changing the copy leaves the original alone.
    copy.Members[0].Pattern = u8("netflix.com");
    copy.Members.append(member(MatchType::TitleContains, "x"));
    copy.Config.WarnSnooze.Enabled = false;
    copy.Config.SetWarnRepeatMin(99);
    EXPECT_EQ(group.Members.size(), 2);
    EXPECT_EQ(group.Members[0].Pattern, u8("youtube.com"));
    EXPECT_TRUE(group.Config.WarnSnooze.Enabled);
    EXPECT_EQ(group.Config.WarnRepeatMin(), 1);
    EXPECT_NE(&copy.Members[1], &group.Members[1]);
}

TEST(RuleColors, PaletteInOrder)
{
    EXPECT_EQ(RuleColors::All(),
        (QStringList {
            u8("#C2410C"), u8("#B45309"), u8("#7C3AED"), u8("#2563EB"), u8("#0F766E"), u8("#BE185D"), u8("#4B5563") }));
    EXPECT_EQ(RuleColors::First(), u8("#C2410C"));
    EXPECT_EQ(RuleColors::ForNewRule(0), u8("#C2410C"));
    EXPECT_EQ(RuleColors::ForNewRule(6), u8("#4B5563"));
    EXPECT_EQ(RuleColors::ForNewRule(7), u8("#C2410C"));
    EXPECT_EQ(RuleColors::ForNewRule(10), u8("#2563EB"));
}

TEST(GuardSentences, SixSentencesAndPickReturnsOneOfThem)
{
    const QStringList& all = GuardSentences::All();
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all.first(), u8("I am not perfect and that is okay"));
    EXPECT_EQ(all.last(), u8("Mindfulness allows bad thoughts to end"));
    std::set<QString> seen;
    for (int i = 0; i < 400; ++i) {
        const QString sentence = GuardSentences::Pick();
        EXPECT_TRUE(all.contains(sentence));
        seen.insert(sentence);
    }
    EXPECT_EQ(seen.size(), 6U);
}

TEST(RuleEnums, NamesAndParsing)
{
    EXPECT_EQ(warnStyleName(WarnStyle::Toast), u8("Toast"));
    EXPECT_EQ(parseWarnStyle(u8("fullscreen")), WarnStyle::FullScreen);
    EXPECT_EQ(parseWarnStyle(u8("1")), WarnStyle::FullScreen);
    EXPECT_EQ(parseWarnStyle(u8("2")), std::nullopt);
    EXPECT_EQ(promptAnswerName(PromptAnswer::Deferred), u8("Deferred"));
    EXPECT_EQ(restrictReasonName(RestrictReason::BypassOver), u8("BypassOver"));
    EXPECT_EQ(ruleCoverName(RuleCover::SomeWindows), u8("SomeWindows"));
    EXPECT_EQ(openOutcomeName(OpenOutcome::QuickDisable), u8("QuickDisable"));
    EXPECT_EQ(limitReasonName(LimitReason::ConfessRequired), u8("ConfessRequired"));
    EXPECT_EQ(static_cast<int>(LimitReason::Blocked), 8);
    EXPECT_EQ(parseOpenOutcome(u8("overridden")), OpenOutcome::Overridden);
    EXPECT_EQ(parseLimitReason(u8("StrictAfterTimeLimit")), LimitReason::StrictAfterTimeLimit);
    EXPECT_EQ(parseLimitReason(u8("Strict")), std::nullopt);
    EXPECT_EQ(parseRuleCover(u8("2")), RuleCover::WholeApp);
    EXPECT_EQ(parsePromptAnswer(u8("Snoozed")), PromptAnswer::Snoozed);
    EXPECT_EQ(parseRestrictReason(u8("stillinuse")), RestrictReason::StillInUse);
}

} // namespace
} // namespace qv
