#include "usage/UsageAttribution.h"

#include "core/tracking/TrackingPrinters.h"
#include "usage/UsageClassifier.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace qv {
namespace {

ActivityEvent Event(const char* app, const char* title, ActivityState state = ActivityState::Active)
{
    return ActivityEvent { .Id = 1,
        .StartTs = 1'700'000'000,
        .DurationSec = 60,
        .App = QString::fromUtf8(app),
        .Title = QString::fromUtf8(title),
        .State = state };
}

TEST(UsageAttributionTest, IsCountedNeedsUseOfANonSystemApp)
{
    EXPECT_TRUE(UsageAttribution::IsCounted(Event("notepad.exe", "a.txt")));
    EXPECT_TRUE(UsageAttribution::IsCounted(Event("notepad.exe", "a.txt", ActivityState::Passive)));
    EXPECT_FALSE(UsageAttribution::IsCounted(Event("notepad.exe", "a.txt", ActivityState::Idle)));
    EXPECT_FALSE(UsageAttribution::IsCounted(Event("LockApp.exe", "")));
    EXPECT_TRUE(UsageAttribution::IsCounted(Event("explorer.exe", "Documents")));
    EXPECT_FALSE(UsageAttribution::IsCounted(Event("explorer.exe", "Program Manager")));
}

TEST(UsageAttributionTest, MissingArgumentsAreNamed)
{
    const ActivityEvent e = Event("notepad.exe", "a.txt");
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { UsageAttribution::IsCounted(nullptr); }), "missing argument: e");
    EXPECT_EQ(message([&] { UsageAttribution::Of(nullptr, UsageRules::Empty().get()); }), "missing argument: e");
    EXPECT_EQ(message([&] { UsageAttribution::Of(&e, nullptr); }), "missing argument: rules");
}

GuardGroup Rule(bool enabled, QList<GuardMember> members)
{
    GuardGroup group;
    group.Id = 1;
    group.Enabled = enabled;
    group.Members = std::move(members);
    return group;
}

UsageRules RulesOf(QStringList sites, QList<GuardGroup> groups)
{
    return UsageRules { .Sites = std::make_shared<const QStringList>(std::move(sites)),
        .Matcher = std::make_shared<const GroupMatcher>(std::move(groups)) };
}

struct OfCase {
    const char* name;
    ActivityEvent event;
    std::optional<UsageAttribution> expected;
};

UsageItem App(const char* name)
{
    return UsageItem { .Kind = UsageKind::App, .Name = QString::fromUtf8(name) };
}
UsageItem Site(const char* name)
{
    return UsageItem { .Kind = UsageKind::Website, .Name = QString::fromUtf8(name) };
}
UsageItem Other(const char* name)
{
    return UsageItem { .Kind = UsageKind::OtherPages, .Name = QString::fromUtf8(name) };
}

TEST(UsageAttributionTest, OfNamesTheAppTheSpecificItemAndTheCover)
{
    const UsageRules rules = RulesOf({ QStringLiteral("intranet.org") },
        { Rule(true,
              { GuardMember { .Id = 1, .MatchType = MatchType::Website, .Pattern = QStringLiteral("YouTube") },
                  GuardMember { .Id = 2, .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("Code.exe") } }),
            Rule(false,
                { GuardMember {
                    .Id = 3, .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("notepad.exe") } }) });

    const OfCase cases[] = {
        { "IdleNeverCounts", Event("chrome.exe", "Cute cats - YouTube - Google Chrome", ActivityState::Idle),
            std::nullopt },
        { "SystemAppNeverCounts", Event("LockApp.exe", ""), std::nullopt },
        { "BrowserSiteUnderARule", Event("chrome.exe", "Cute cats - YouTube - Google Chrome"),
            UsageAttribution { App("Chrome"), Site("youtube.com"), RuleCover::SomeWindows } },
        { "BrowserBlankTab", Event("chrome.exe", "New Tab - Google Chrome"),
            UsageAttribution { App("Chrome"), Other("Chrome (other pages)"), RuleCover::None } },
        { "BrowserOtherSites", Event("msedge.exe", "Some article - Work - Microsoft Edge", ActivityState::Passive),
            UsageAttribution { App("Edge"), Other("Edge (other pages)"), RuleCover::None } },
        { "BrowserAddressHost", Event("firefox.exe", "Docs at https://www.Rust-Lang.org/learn - Mozilla Firefox"),
            UsageAttribution { App("Firefox"), Site("rust-lang.org"), RuleCover::None } },
        { "BrowserRuleWebsite", Event("chrome.exe", "Home - Intranet - Google Chrome"),
            UsageAttribution { App("Chrome"), Site("intranet.org"), RuleCover::None } },
        { "PlainAppWholeAppRule", Event("Code.exe", "main.cpp - project"),
            UsageAttribution { App("VS Code"), App("VS Code"), RuleCover::WholeApp } },
        { "DisabledRuleCoversNothing", Event("notepad.exe", "a.txt"),
            UsageAttribution { App("Notepad"), App("Notepad"), RuleCover::None } },
        { "WebsiteRuleIgnoresNonBrowser", Event("notepad.exe", "Cute cats - YouTube"),
            UsageAttribution { App("Notepad"), App("Notepad"), RuleCover::None } },
    };
    for (const OfCase& c : cases) {
        const std::optional<UsageAttribution> got = UsageAttribution::Of(c.event, rules);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(UsageAttributionTest, EmptyRulesCoverNothing)
{
    const std::optional<UsageAttribution> got
        = UsageAttribution::Of(Event("chrome.exe", "Cute cats - YouTube - Google Chrome"), *UsageRules::Empty());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Cover, RuleCover::None);
    EXPECT_EQ(got->Specific, Site("youtube.com"));
    EXPECT_EQ(UsageAttribution::In(*got, UsageFilter::RuleApps), std::nullopt);
    EXPECT_EQ(UsageRules::Empty(), UsageRules::Empty()) << "one shared instance";
    EXPECT_NE(*UsageRules::Empty(), RulesOf({}, {})) << "equality is by identity";
}

TEST(UsageAttributionTest, InPicksTheItemOfEachView)
{
    const UsageAttribution app { App("VS Code"), App("VS Code"), RuleCover::None };
    const UsageAttribution site { App("Chrome"), Site("youtube.com"), RuleCover::SomeWindows };
    const UsageAttribution other { App("Chrome"), Other("Chrome (other pages)"), RuleCover::WholeApp };
    const std::optional<UsageItem> none;
    struct InCase {
        const UsageAttribution& attribution;
        UsageFilter filter;
        std::optional<UsageItem> expected;
    };
    const InCase cases[] = {
        { app, UsageFilter::All, App("VS Code") },
        { app, UsageFilter::Websites, none },
        { app, UsageFilter::Apps, App("VS Code") },
        { app, UsageFilter::RuleApps, none },
        { site, UsageFilter::All, Site("youtube.com") },
        { site, UsageFilter::Websites, Site("youtube.com") },
        { site, UsageFilter::Apps, App("Chrome") },
        { site, UsageFilter::RuleApps, Site("youtube.com") },
        { other, UsageFilter::Websites, Other("Chrome (other pages)") },
        { other, UsageFilter::Apps, App("Chrome") },
        { other, UsageFilter::RuleApps, App("Chrome") },
        { site, static_cast<UsageFilter>(42), Site("youtube.com") },
    };
    for (const InCase& c : cases) {
        EXPECT_EQ(UsageAttribution::In(c.attribution, c.filter), c.expected)
            << c.attribution.toString().toStdString() << " in view " << static_cast<int>(c.filter);
    }
}

TEST(UsageAttributionTest, TextFormNestsTheItems)
{
    EXPECT_EQ((UsageAttribution { App("Chrome"), Other("Chrome (other pages)"), RuleCover::SomeWindows }).toString(),
        QStringLiteral("UsageAttribution { App = UsageItem { Kind = App, Name = Chrome }, Specific = UsageItem { "
                       "Kind = OtherPages, Name = Chrome (other pages) }, Cover = SomeWindows }"));
}

} // namespace
// The rules of one list are made once and handed to every asker; another list gets rules of its own,
// with the sites and members of that list.
TEST(UsageRulesTest, OfMakesTheRulesOfAListOnce)
{
    const auto list = std::make_shared<const QList<GuardGroup>>(QList<GuardGroup> { Rule(true,
        { GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("example.org") },
            GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("code.exe") } }) });
    const std::shared_ptr<const UsageRules> rules = UsageRules::Of(list);
    EXPECT_EQ(UsageRules::Of(list), rules);
    EXPECT_EQ(*rules->Sites, QStringList { QStringLiteral("example.org") });
    EXPECT_TRUE(rules->Matcher->CoversApp(QStringLiteral("code.exe")));
    EXPECT_EQ(rules->PreparedRuleSites->HostShown(QStringLiteral("Docs - example.org - Google Chrome")),
        QStringLiteral("example.org"));

    // An equal list read again after a change is another list: its rules are made afresh.
    const auto edited = std::make_shared<const QList<GuardGroup>>(QList<GuardGroup> { Rule(true, {}) });
    const std::shared_ptr<const UsageRules> editedRules = UsageRules::Of(edited);
    EXPECT_NE(editedRules, rules);
    EXPECT_TRUE(editedRules->Sites->isEmpty());
    EXPECT_FALSE(editedRules->Matcher->CoversApp(QStringLiteral("code.exe")));
    EXPECT_TRUE(editedRules->PreparedRuleSites->IsEmpty());
    EXPECT_EQ(UsageRules::Of(nullptr), UsageRules::Empty());
}

} // namespace qv
