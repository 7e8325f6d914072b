#include "common/PlatformNames.h"

#include "core/common/QtPrinters.h"
#include "guard/GroupMatcher.h"
#include "matching/KnownBrowsers.h"
#include "reporting/Format.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

TEST(PlatformNames, ThisBuildIsLinux)
{
    EXPECT_EQ(PlatformNames::Current(), Platform::Linux);
}

// What the rule editor stores for a name typed as an exact app, on each platform.
TEST(PlatformNames, TypedAppNamesFollowThePlatform)
{
    struct Case {
        const char* typed;
        const char* windows;
        const char* linux_;
    };
    const Case cases[] = {
        { "game", "game.exe", "game" },
        { "  firefox-esr \t", "firefox-esr.exe", "firefox-esr" },
        { "Discord", "Discord.exe", "Discord" },
        { "Steam.EXE", "Steam.EXE", "Steam.EXE" },
        { "game.exe", "game.exe", "game.exe" },
        { "Battle.net", "Battle.net.exe", "Battle.net" },
        { "my game", "my game.exe", "my game" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformNames::TypedAppName(u8(c.typed), Platform::Windows), u8(c.windows)) << c.typed;
        EXPECT_EQ(PlatformNames::TypedAppName(u8(c.typed), Platform::Linux), u8(c.linux_)) << c.typed;
    }
    EXPECT_EQ(PlatformNames::AppKindLabel(Platform::Windows), u8("App (.exe)"));
    EXPECT_EQ(PlatformNames::AppKindWatermark(Platform::Windows), u8("e.g. Discord.exe"));
    EXPECT_EQ(PlatformNames::AppKindLabel(Platform::Linux), u8("App"));
    EXPECT_EQ(PlatformNames::AppKindWatermark(Platform::Linux), u8("e.g. firefox-esr"));
}

TEST(PlatformNames, RecipeEntriesThatNameApps)
{
    struct Case {
        const char* entry;
        bool windows;
        bool linux_;
    };
    const Case cases[] = {
        { "reddit.com", false, false },
        { "YouTube", false, false },
        { "game.EXE", true, true },
        { ".exe", true, true },
        { "exe", false, false },
        { "steam", false, true },
        { "DISCORD", false, true },
        { "firefox-esr", false, true },
        { "slack", false, true },
        { "game", false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformNames::IsAppEntry(u8(c.entry), Platform::Windows), c.windows) << c.entry;
        EXPECT_EQ(PlatformNames::IsAppEntry(u8(c.entry), Platform::Linux), c.linux_) << c.entry;
    }
}

TEST(PlatformNames, WordsOfThePlatform)
{
    EXPECT_EQ(PlatformNames::AutostartTitle(Platform::Windows), u8("Start with Windows"));
    EXPECT_EQ(PlatformNames::AutostartTitle(Platform::Linux), u8("Start at sign-in"));
}

// The Windows lists are the Windows names alone, as they always were; Linux has them too.
TEST(PlatformNames, WindowsListsAreUnchangedAndKeptOnLinux)
{
    const QStringList browsers { "chrome.exe", "msedge.exe", "firefox.exe", "brave.exe", "opera.exe", "opera_gx.exe",
        "vivaldi.exe", "arc.exe", "zen.exe", "librewolf.exe", "waterfox.exe", "chromium.exe", "floorp.exe",
        "iexplore.exe", "thorium.exe", "comet.exe", "dia.exe" };
    EXPECT_EQ(PlatformNames::Browsers(Platform::Windows), browsers);
    EXPECT_EQ(PlatformNames::Browsers(Platform::Linux).mid(0, browsers.size()), browsers);

    QStringList friendly;
    for (const PlatformNames::FriendlyName& name : PlatformNames::FriendlyNames(Platform::Windows)) {
        friendly.append(name.Process + QLatin1Char('=') + name.Friendly);
    }
    EXPECT_EQ(friendly,
        QStringList({ "msedge=Edge", "chrome=Chrome", "firefox=Firefox", "Code=VS Code", "devenv=Visual Studio",
            "explorer=File Explorer", "WindowsTerminal=Terminal", "desktop=Desktop" }));

    const QStringList& system = PlatformNames::SystemApps(Platform::Windows);
    EXPECT_EQ(system.size(), 27);
    EXPECT_EQ(system.first(), u8("desktop"));
    EXPECT_EQ(system.last(), u8(""));
    EXPECT_EQ(PlatformNames::SystemApps(Platform::Linux).mid(0, system.size()), system);
    EXPECT_TRUE(PlatformNames::SystemApps(Platform::Linux).contains(u8("gnome-shell")));

    EXPECT_EQ(PlatformNames::StarterExcludedApps(Platform::Windows),
        QStringList({ "Zoom.exe", "ms-teams.exe", "Teams.exe", "slack.exe" }));
    EXPECT_EQ(PlatformNames::StarterGameApps(Platform::Windows),
        QStringList({ "steam.exe", "EpicGamesLauncher.exe", "Battle.net.exe", "RiotClientServices.exe" }));
    EXPECT_EQ(PlatformNames::StarterChatApps(Platform::Windows), QStringList { "Discord.exe" });
}

// A Linux browser, by its executable's name, is a browser: a website rule matches the site its title
// shows, and the reports show the browser by its name.
TEST(PlatformNames, LinuxBrowserExecutablesReadTitlesAsSites)
{
    struct Case {
        const char* app;
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        { "firefox", "Reddit - Dive into anything \u2014 Mozilla Firefox", "Firefox" },
        { "firefox-esr", "Reddit - Dive into anything \u2014 Mozilla Firefox", "Firefox" },
        { "firefox-bin", "r/games - Reddit \u2014 Mozilla Firefox", "Firefox" },
        { "chromium", "Reddit - Dive into anything - Chromium", "Chromium" },
        { "chromium-browser", "reddit.com - Chromium", "Chromium" },
        { "chrome", "Reddit - Google Chrome", "Chrome" },
        { "google-chrome", "Reddit - Dive into anything - Google Chrome", "Chrome" },
        { "google-chrome-stable", "https://www.reddit.com/r/games - Google Chrome", "Chrome" },
        { "brave", "Reddit - Brave", "Brave" },
        { "brave-browser", "Reddit - Dive into anything - Brave", "Brave" },
        { "microsoft-edge", "Reddit - Dive into anything - Work - Microsoft Edge", "Edge" },
        { "msedge", "Reddit - Microsoft Edge", "Edge" },
        { "vivaldi", "Reddit - Vivaldi", "Vivaldi" },
        { "vivaldi-bin", "Reddit - Dive into anything - Vivaldi", "Vivaldi" },
        { "opera", "Reddit - Opera", "Opera" },
        { "epiphany", "Reddit - Dive into anything", "Epiphany" },
        { "falkon", "Reddit - Dive into anything - Falkon", "Falkon" },
        { "librewolf", "Reddit - Dive into anything \u2014 LibreWolf", "LibreWolf" },
        { "waterfox", "Reddit - Dive into anything \u2014 Waterfox", "Waterfox" },
        { "FIREFOX-ESR", "Reddit \u2014 Mozilla Firefox", "Firefox" },
    };
    const GuardMember reddit { .MatchType = MatchType::Website, .Pattern = u8("reddit.com") };
    const GuardMember youtube { .MatchType = MatchType::Website, .Pattern = u8("youtube.com") };
    for (const Case& c : cases) {
        const QString app = u8(c.app);
        const QString title = u8(c.title);
        EXPECT_TRUE(KnownBrowsers::Contains(app)) << c.app;
        EXPECT_FALSE(KnownBrowsers::Contains(app, Platform::Windows)) << c.app;
        EXPECT_TRUE(GroupMatcher::Matches(reddit, app, title)) << c.app;
        EXPECT_FALSE(GroupMatcher::Matches(youtube, app, title)) << c.app;
        EXPECT_EQ(Format::FriendlyApp(app), u8(c.shown)) << c.app;
    }
    // Programs that are no browser have no sites, whatever their title says.
    for (const char* app : { "xterm", "game", "firefox-esr.sh", "chrome-sandbox", "code" }) {
        EXPECT_FALSE(KnownBrowsers::Contains(u8(app))) << app;
        EXPECT_FALSE(GroupMatcher::Matches(reddit, u8(app), u8("Reddit - Dive into anything"))) << app;
    }
}

} // namespace
} // namespace qv
