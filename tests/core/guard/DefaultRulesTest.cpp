#include "storage/DefaultRules.h"

#include "exclusions/ExclusionList.h"
#include "exclusions/ExclusionMatch.h"
#include "guard/GroupMatcher.h"

#include <gtest/gtest.h>
#include <map>

namespace qv {
namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

struct Expected {
    const char* name;
    const char* color;
    int blockMinutes;
    int warnMinutes;
    int members;
};

const Expected kRules[] = {
    { "Social media", "#BE185D", 30, 45, 10 },
    { "Videos & streaming", "#C2410C", 45, 60, 7 },
    { "News & forums", "#2563EB", 20, 30, 5 },
    { "Games", "#7C3AED", 60, 120, 5 },
    { "Shopping", "#B45309", 20, 30, 6 },
    { "Chat", "#0F766E", 45, 90, 6 },
};

TEST(DefaultRules, SixRulesInOrderAllOff)
{
    const QList<GuardGroup> rules = DefaultRules::Create(Platform::Windows);
    ASSERT_EQ(rules.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const GuardGroup& rule = rules[i];
        const Expected& expected = kRules[i];
        EXPECT_EQ(rule.Id, 0);
        EXPECT_EQ(rule.Name, u8(expected.name));
        EXPECT_EQ(rule.Color, u8(expected.color));
        EXPECT_FALSE(rule.Enabled) << expected.name;
        EXPECT_EQ(rule.SortOrder, i);
        EXPECT_EQ(rule.Members.size(), expected.members) << expected.name;

        const GroupConfig& config = rule.Config;
        EXPECT_TRUE(config.RestrictEnabled);
        EXPECT_EQ(config.RestrictAfterMinutes, expected.blockMinutes);
        EXPECT_TRUE(config.WarnEnabled);
        EXPECT_EQ(config.WarnRepeatMin(), expected.warnMinutes);
        EXPECT_FALSE(config.HasWarnAfterMin());
        EXPECT_EQ(config.WarnAfterMin(), expected.warnMinutes);
        EXPECT_EQ(config.TargetMinutes(), expected.blockMinutes);
        // Everything else at the defaults.
        GroupConfig rest = config;
        rest.RestrictEnabled = false;
        rest.RestrictAfterMinutes = 0;
        rest.WarnEnabled = false;
        rest.SetWarnRepeatMin(30);
        EXPECT_EQ(rest, GroupConfig());

        // The configuration reads back from its stored text the same way.
        const GroupConfig stored = GroupConfig::FromJson(config.ToJson());
        EXPECT_EQ(stored.RestrictAfterMinutes, expected.blockMinutes);
        EXPECT_EQ(stored.WarnRepeatMin(), expected.warnMinutes);
        EXPECT_EQ(stored.WarnAfterMin(), expected.warnMinutes);
    }
}

TEST(DefaultRules, MembersInOrder)
{
    const QList<GuardGroup> rules = DefaultRules::Create(Platform::Windows);
    auto describe = [](const GuardGroup& group) {
        QStringList out;
        for (const GuardMember& m : group.Members) {
            out << m.Describe();
            EXPECT_EQ(m.Id, 0);
            EXPECT_EQ(m.GroupId, 0);
        }
        return out.join(u8("; "));
    };
    EXPECT_EQ(describe(rules[0]),
        u8("instagram.com; facebook.com; x.com; twitter.com; tiktok.com; reddit.com; threads.net; snapchat.com; "
           "pinterest.com; linkedin.com"));
    EXPECT_EQ(describe(rules[1]),
        u8("youtube.com; netflix.com; twitch.tv; Title containing \"Prime Video\"; Title containing \"Disney+\"; "
           "hotstar.com; hulu.com"));
    EXPECT_EQ(describe(rules[2]),
        u8("Title containing \"Hacker News\"; lobste.rs; Title containing \"Google News\"; medium.com; quora.com"));
    EXPECT_EQ(describe(rules[3]),
        u8("App: steam.exe; App: EpicGamesLauncher.exe; App: Battle.net.exe; App: RiotClientServices.exe; "
           "store.steampowered.com"));
    EXPECT_EQ(describe(rules[4]), u8("amazon.com; amazon.in; flipkart.com; myntra.com; ebay.com; aliexpress.com"));
    EXPECT_EQ(describe(rules[5]),
        u8("App: Discord.exe; App containing \"WhatsApp\"; App containing \"Telegram\"; discord.com; whatsapp.com; "
           "telegram.org"));
}

TEST(DefaultRules, MemberCountsByKind)
{
    std::map<MatchType, int> counts;
    int total = 0;
    for (const GuardGroup& rule : DefaultRules::Create(Platform::Windows)) {
        for (const GuardMember& m : rule.Members) {
            ++counts[m.MatchType];
            ++total;
            if (m.MatchType == MatchType::Website) {
                // A bare host: no scheme, path, "www." or upper case.
                EXPECT_FALSE(m.Pattern.contains(u'/')) << m.Pattern.toStdString();
                EXPECT_FALSE(m.Pattern.startsWith(u8("www."))) << m.Pattern.toStdString();
                EXPECT_EQ(m.Pattern, m.Pattern.toLower());
                EXPECT_TRUE(m.Pattern.contains(u'.'));
            }
        }
    }
    EXPECT_EQ(counts[MatchType::Website], 28);
    EXPECT_EQ(counts[MatchType::TitleContains], 4);
    EXPECT_EQ(counts[MatchType::AppExact], 5);
    EXPECT_EQ(counts[MatchType::AppContains], 2);
    EXPECT_EQ(counts[MatchType::TitleRegex], 0);
    EXPECT_EQ(total, 39);
}

TEST(DefaultRules, TwoCallsGiveIndependentLists)
{
    QList<GuardGroup> first = DefaultRules::Create(Platform::Windows);
    const QList<GuardGroup> second = DefaultRules::Create(Platform::Windows);
    EXPECT_EQ(first, second);
    first[0].Name = u8("Changed");
    first[0].Enabled = true;
    first[0].Members[0].Pattern = u8("example.com");
    first[0].Members.removeLast();
    first[1].Config.RestrictAfterMinutes = 1;
    first.removeLast();
    EXPECT_EQ(second.size(), 6);
    EXPECT_EQ(second[0].Name, u8("Social media"));
    EXPECT_FALSE(second[0].Enabled);
    EXPECT_EQ(second[0].Members.size(), 10);
    EXPECT_EQ(second[0].Members[0].Pattern, u8("instagram.com"));
    EXPECT_EQ(second[1].Config.RestrictAfterMinutes, 45);
    EXPECT_EQ(DefaultRules::Create(Platform::Windows), second);
}

// On Linux the starter rules and exclusions hold the Linux programs beside the Windows ones, and
// catch the programs as the X11 layer names them.
TEST(DefaultRules, OnLinuxTheStarterListsCatchTheLinuxPrograms)
{
    const QList<GuardGroup> windows = DefaultRules::Create(Platform::Windows);
    const QList<GuardGroup> onLinux = DefaultRules::Create(Platform::Linux);
    ASSERT_EQ(onLinux.size(), windows.size());
    for (qsizetype i = 0; i < onLinux.size(); ++i) {
        // Every Windows member is kept, in its order.
        QList<GuardMember> kept;
        for (const GuardMember& member : onLinux[i].Members) {
            if (windows[i].Members.contains(member)) {
                kept.append(member);
            }
        }
        EXPECT_EQ(kept, windows[i].Members) << onLinux[i].Name.toStdString();
    }
    EXPECT_EQ(DefaultRules::Create(), onLinux) << "this build runs on Linux";

    struct Case {
        const char* app;
        const char* rule; // null: no starter rule claims it
    };
    const Case cases[] = {
        { "steam", "Games" },
        { "steamwebhelper", "Games" },
        { "steam.exe", "Games" },
        { "Discord", "Chat" },
        { "discord", "Chat" },
        { "telegram-desktop", "Chat" },
        { "whatsapp-for-linux", "Chat" },
        { "firefox-esr", nullptr },
        { "xterm", nullptr },
    };
    for (const Case& c : cases) {
        QStringList claimed;
        for (const GuardGroup& rule : onLinux) {
            if (GroupMatcher::Claims(rule, QString::fromUtf8(c.app), u8("A window"))) {
                claimed.append(rule.Name);
            }
        }
        EXPECT_EQ(claimed, c.rule != nullptr ? QStringList { u8(c.rule) } : QStringList()) << c.app;
    }

    // The starter exclusions, likewise: the Windows items first, as they are on Windows.
    const ExclusionList windowsExclusions { ExclusionList::DefaultItems(Platform::Windows) };
    const ExclusionList linuxExclusions;
    EXPECT_EQ(linuxExclusions.Items.mid(0, windowsExclusions.Items.size()), windowsExclusions.Items);
    for (const char* app : { "zoom", "ZOOM", "slack", "teams-for-linux", "teams", "Zoom.exe" }) {
        EXPECT_TRUE(ExclusionMatch::Matches(linuxExclusions, u8(app), u8("Meeting"))) << app;
    }
    for (const char* app : { "zoom", "slack", "teams-for-linux" }) {
        EXPECT_FALSE(ExclusionMatch::Matches(windowsExclusions, u8(app), u8("Meeting"))) << app;
    }
    EXPECT_FALSE(ExclusionMatch::Matches(linuxExclusions, u8("firefox-esr"), u8("Meeting")));
}

TEST(DefaultRules, Builders)
{
    EXPECT_EQ(DefaultRules::Site(u8("a.com")).MatchType, MatchType::Website);
    EXPECT_EQ(DefaultRules::Title(u8("A")).MatchType, MatchType::TitleContains);
    EXPECT_EQ(DefaultRules::App(u8("a.exe")).MatchType, MatchType::AppExact);
    EXPECT_EQ(DefaultRules::AppContains(u8("A")).MatchType, MatchType::AppContains);
    EXPECT_EQ(DefaultRules::Config(10, 0).WarnRepeatMin(), 1);
    const GuardGroup rule = DefaultRules::Rule(u8("Other"), u8("#4B5563"), true, 6, GroupConfig(), {});
    EXPECT_EQ(rule.Name, u8("Other"));
    EXPECT_TRUE(rule.Enabled);
    EXPECT_EQ(rule.SortOrder, 6);
}

} // namespace
} // namespace qv
