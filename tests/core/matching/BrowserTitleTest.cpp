#include "matching/BrowserTitle.h"

#include "core/common/QtPrinters.h"
#include "matching/KnownBrowsers.h"
#include "matching/KnownSites.h"

#include <QSet>
#include <gtest/gtest.h>
#include <optional>

namespace qv {
namespace {

QString str(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QStringList list(std::initializer_list<const char16_t*> texts)
{
    QStringList result;
    for (const char16_t* text : texts) {
        result.append(str(text));
    }
    return result;
}

std::optional<QString> host(const char16_t* text)
{
    return text ? std::optional<QString>(str(text)) : std::nullopt;
}

struct SegmentsCase {
    const char16_t* title;
    std::initializer_list<const char16_t*> segments;
};

TEST(BrowserTitleSegments, SplitsAtSeparatorsAndDropsBrowserSuffixes)
{
    const SegmentsCase cases[] = {
        { u"Cute cats - YouTube - Google Chrome", { u"Cute cats", u"YouTube" } },
        // Every separator character, each with white space on both sides.
        { u"a - b \u2014 c \u2013 d | e / f \u00B7 g", { u"a", u"b", u"c", u"d", u"e", u"f", u"g" } },
        { u"a\t|\tb\u00A0-\u00A0c", { u"a", u"b", u"c" } },
        // A separator needs white space on both sides.
        { u"Spider-Man - Wikipedia - Mozilla Firefox", { u"Spider-Man", u"Wikipedia" } },
        { u"a -b | c- d | e/f | g\u00B7h", { u"a -b", u"c- d", u"e/f", u"g\u00B7h" } },
        { u"   Page    -    Site   ", { u"Page", u"Site" } },
        // Trailing browser, profile and window-kind names go, however many there are.
        { u"Page - Work - Microsoft Edge", { u"Page" } },
        { u"Page - Profile 2 - Google Chrome", { u"Page" } },
        { u"Page - Profile 12", { u"Page" } },
        { u"Page - Profile - Google Chrome", { u"Page", u"Profile" } },
        { u"Page - Private Browsing - Mozilla Firefox", { u"Page" } },
        { u"Page - InPrivate - Microsoft Edge", { u"Page" } },
        { u"Page - Opera GX", { u"Page" } },
        { u"Page - Zen Browser", { u"Page" } },
        { u"Page - GOOGLE CHROME", { u"Page" } },
        // Only at the end.
        { u"Work - Page - Firefox", { u"Work", u"Page" } },
        { u"Google Chrome", {} },
        { u"Personal - Work - Microsoft Edge", {} },
        { u"", {} },
        { u"   ", {} },
        // The tab-group note leaves the first and the last part.
        { u"Some article and 3 more pages - Personal - Microsoft Edge", { u"Some article" } },
        { u"Inbox and 1 more page - Mail - Mozilla Firefox", { u"Inbox", u"Mail" } },
        { u"Site - Report AND 12 MORE PAGES", { u"Site", u"Report" } },
        { u"a and 2 more pages - b and 2 more pages - c and 2 more pages", { u"a", u"b and 2 more pages", u"c" } },
        { u"and 2 more pages - Mozilla Firefox", {} },
        // A one-part title loses the note once only.
        { u"x and 1 more page and 2 more pages", { u"x and 1 more page" } },
        // An unread count stays; zero-width spaces are ignored.
        { u"(3) Inbox - Gmail", { u"(3) Inbox", u"Gmail" } },
        { u"\u200BCute\u200B cats \u200B-\u200B YouTube - Google\u200B Chrome\u200B", { u"Cute cats", u"YouTube" } },
    };
    for (const SegmentsCase& c : cases) {
        EXPECT_EQ(BrowserTitle::Segments(str(c.title)), list(c.segments)) << str(c.title).toStdString();
    }
}

TEST(BrowserTitleSegments, ZeroWidthSpacesChangeNothing)
{
    const char16_t* titles[] = {
        u"Cute cats - YouTube - Google Chrome",
        u"(2) Discord | #general - Google Chrome",
        u"Some article and 3 more pages - Personal - Microsoft Edge",
        u"https://www.example.com/a - Google Chrome",
    };
    for (const char16_t* title : titles) {
        const QString plain = str(title);
        QString spaced;
        for (const QChar c : plain) {
            spaced += c;
            spaced += QChar(0x200B);
        }
        EXPECT_EQ(BrowserTitle::Segments(spaced), BrowserTitle::Segments(plain)) << plain.toStdString();
        EXPECT_EQ(BrowserTitle::UrlHost(spaced), BrowserTitle::UrlHost(plain)) << plain.toStdString();
    }
}

TEST(BrowserTitleSegments, BrokenSurrogatesAreKept)
{
    const QString title = QStringLiteral("Page ") + QChar(0xD800) + QStringLiteral(" - Site - Firefox");
    const QStringList expected { QStringLiteral("Page ") + QChar(0xD800), QStringLiteral("Site") };
    EXPECT_EQ(BrowserTitle::Segments(title), expected);
}

struct HostCase {
    const char16_t* text;
    const char16_t* host; // null: none
};

TEST(BrowserTitleUrlHost, TakesTheFirstWebAddressCleaned)
{
    const HostCase cases[] = {
        { u"https://www.example.com/path - Google Chrome", u"example.com" },
        { u"Loading HTTPS://WWW.Example.COM/a/b?c=d", u"example.com" },
        { u"http://localhost:8080/x", u"localhost" },
        { u"see https://a.example and http://b.example", u"a.example" },
        { u"https://Docs.Google.com/document/d/1", u"docs.google.com" },
        { u"htt\u200Bps://exa\u200Bmple.com", u"example.com" },
        { u"ftp://example.com", nullptr },
        { u"example.com", nullptr },
        { u"no address here", nullptr },
        { u"https://", nullptr },
        { u"https://www.", nullptr },
        { u"", nullptr },
    };
    for (const HostCase& c : cases) {
        EXPECT_EQ(BrowserTitle::UrlHost(str(c.text)), host(c.host)) << str(c.text).toStdString();
    }
}

TEST(BrowserTitleBareHost, OnlyAWholeSegmentThatIsAHostName)
{
    const HostCase cases[] = {
        { u"example.com", u"example.com" },
        { u"www.Example.com/some/path", u"example.com" },
        { u"WWW.EXAMPLE.CO.UK", u"example.co.uk" },
        { u"my-site.io", u"my-site.io" },
        { u"sub.example.com/", u"sub.example.com" },
        { u"example", nullptr },
        { u"example.c", nullptr },
        { u"example.com page", nullptr },
        { u"Read example.com", nullptr },
        { u"127.0.0.1", nullptr },
        { u"", nullptr },
    };
    for (const HostCase& c : cases) {
        EXPECT_EQ(BrowserTitle::BareHost(str(c.text)), host(c.host)) << str(c.text).toStdString();
    }
}

TEST(BrowserTitleCleanHost, ReducesToABareLowerCaseHost)
{
    const HostCase cases[] = {
        { u"  https://www.Example.com/path  ", u"example.com" },
        { u"www.example.com", u"example.com" },
        { u"//example.com//", u"example.com" },
        { u"Example.COM/a/b", u"example.com" },
        { u"app://x://y", u"x:" },
        { u"a/b", u"a" },
        { u"www.", u"" },
        { u"www", u"www" },
        { u"/", u"" },
        { u"", u"" },
        { u"\u00C9COLE.fr", u"\u00E9cole.fr" },
    };
    for (const HostCase& c : cases) {
        EXPECT_EQ(BrowserTitle::CleanHost(str(c.text)), str(c.host)) << str(c.text).toStdString();
    }
}

TEST(BrowserTitleUnreadCount, OnlyALeadingCountIsRemoved)
{
    const HostCase cases[] = {
        { u"(3) Inbox", u"Inbox" },
        { u"(99+) Inbox", u"Inbox" },
        { u"(3)Inbox", u"Inbox" },
        { u"(3)", u"" },
        { u"Inbox (3)", u"Inbox (3)" },
        { u" (3) Inbox", u"(3) Inbox" },
        { u"(+) Inbox", u"(+) Inbox" },
        { u"(3 new) Inbox", u"(3 new) Inbox" },
        { u"  Inbox  ", u"Inbox" },
    };
    for (const HostCase& c : cases) {
        EXPECT_EQ(BrowserTitle::WithoutUnreadCount(str(c.text)), str(c.host)) << str(c.text).toStdString();
    }
}

TEST(BrowserTitleBlankTab, KnownEmptyTabTitlesInAnyCase)
{
    for (const char16_t* text : { u"New Tab", u"New tab", u"new TAB", u"Start Page", u"Speed Dial", u"New Private Tab",
             u"Untitled", u"UNTITLED" }) {
        EXPECT_TRUE(BrowserTitle::IsBlankTab(str(text))) << str(text).toStdString();
    }
    for (const char16_t* text : { u"New Tab 2", u" New Tab", u"Tab", u"", u"Untitled document" }) {
        EXPECT_FALSE(BrowserTitle::IsBlankTab(str(text))) << str(text).toStdString();
    }
}

TEST(BrowserTitleSuffix, BrowserProfileAndWindowNames)
{
    for (const char16_t* text : { u"Google Chrome", u"Microsoft Edge", u"Mozilla Firefox", u"Firefox", u"Brave",
             u"Vivaldi", u"Opera", u"Opera GX", u"Arc", u"Zen Browser", u"Zen", u"LibreWolf", u"Waterfox", u"Chromium",
             u"Floorp", u"Thorium", u"Comet", u"Dia", u"Personal", u"Work", u"InPrivate", u"Incognito",
             u"Private Browsing", u"google chrome", u"INCOGNITO", u"Profile 2", u"profile 12", u"PROFILE 7" }) {
        EXPECT_TRUE(BrowserTitle::IsBrowserSuffix(str(text))) << str(text).toStdString();
    }
    for (const char16_t* text : { u"Profile", u"Profile x", u"Profile 2a", u"My Profile 2", u"Profile  2",
             u"Profile\u00A02", u"Profiles 2", u"Chrome", u"Edge", u"Google Chrome Beta", u"" }) {
        EXPECT_FALSE(BrowserTitle::IsBrowserSuffix(str(text))) << str(text).toStdString();
    }
}

TEST(KnownBrowsersTest, BrowserProcessesInAnyCase)
{
    EXPECT_EQ(KnownBrowsers::Names(Platform::Windows).size(), 17);
    for (const char16_t* name :
        { u"chrome.exe", u"msedge.exe", u"firefox.exe", u"brave.exe", u"opera.exe", u"opera_gx.exe", u"vivaldi.exe",
            u"arc.exe", u"zen.exe", u"librewolf.exe", u"waterfox.exe", u"chromium.exe", u"floorp.exe", u"iexplore.exe",
            u"thorium.exe", u"comet.exe", u"dia.exe", u"Chrome.EXE", u"MSEDGE.exe" }) {
        EXPECT_TRUE(KnownBrowsers::Contains(str(name), Platform::Windows)) << str(name).toStdString();
        EXPECT_TRUE(KnownBrowsers::Contains(str(name), Platform::Linux)) << str(name).toStdString();
    }
    for (const char16_t* name : { u"chrome", u"Code.exe", u"msedgewebview2.exe", u"notepad.exe", u"", u"desktop" }) {
        EXPECT_FALSE(KnownBrowsers::Contains(str(name), Platform::Windows)) << str(name).toStdString();
    }
    for (const char16_t* name : { u"Code.exe", u"msedgewebview2.exe", u"notepad.exe", u"", u"desktop" }) {
        EXPECT_FALSE(KnownBrowsers::Contains(str(name), Platform::Linux)) << str(name).toStdString();
    }
}

TEST(KnownSitesTest, TableOrderNamesAndHostForms)
{
    const std::vector<KnownSites::Entry>& table = KnownSites::Table();
    ASSERT_EQ(table.size(), 48u);
    EXPECT_EQ(table.front().Name, u"YouTube");
    EXPECT_EQ(table.back().Name, u"Perplexity");
    EXPECT_EQ(table[26].Name, u"Discord");
    EXPECT_EQ(table[27].Name, u"Amazon.in");
    EXPECT_EQ(table[28].Name, u"Amazon.com");
    EXPECT_EQ(table[29].Name, u"Hacker News");

    QSet<QString> hosts;
    for (const KnownSites::Entry& entry : table) {
        hosts.insert(entry.Host);
        EXPECT_EQ(entry.Host, entry.Host.toLower()) << entry.Name.toStdString();
        EXPECT_FALSE(entry.Host.startsWith(u"www.")) << entry.Name.toStdString();
        EXPECT_TRUE(entry.Host.contains(u'.')) << entry.Name.toStdString();
        EXPECT_EQ(KnownSites::HostOf(entry.Name), entry.Host) << entry.Name.toStdString();
        EXPECT_EQ(KnownSites::HostOf(entry.Name.toUpper()), entry.Host) << entry.Name.toStdString();
    }
    EXPECT_EQ(hosts.size(), 43);
    // The shops are named as their own domains.
    EXPECT_EQ(table[27].Host, table[27].Name.toLower());
    EXPECT_EQ(table[28].Host, table[28].Name.toLower());

    EXPECT_EQ(KnownSites::HostOf(u"Unknown Site"), std::nullopt);
    EXPECT_EQ(KnownSites::HostOf(u" YouTube"), std::nullopt);
    EXPECT_EQ(KnownSites::HostOf(u""), std::nullopt);
}

TEST(KnownSitesTest, SharedHostsAndSubdomainsAreExactlyTheListedOnes)
{
    const auto hostOf = [](const char16_t* name) { return KnownSites::HostOf(str(name)).value_or(QString()); };
    const std::pair<const char16_t*, const char16_t*> shared[] = {
        { u"X", u"Twitter" },
        { u"Google Docs", u"Google Sheets" },
        { u"Google Search", u"Google" },
        { u"Google Meet", u"Meet" },
        { u"Disney+ Hotstar", u"JioHotstar" },
    };
    QSet<QString> sharedNames;
    for (const auto& [a, b] : shared) {
        EXPECT_EQ(hostOf(a), hostOf(b)) << str(a).toStdString();
        sharedNames << str(a) << str(b);
    }
    // No other two names share a host.
    const std::vector<KnownSites::Entry>& table = KnownSites::Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].Host == table[j].Host) {
                EXPECT_TRUE(sharedNames.contains(table[i].Name) && sharedNames.contains(table[j].Name))
                    << table[i].Name.toStdString() << " / " << table[j].Name.toStdString();
            }
        }
    }
    EXPECT_EQ(hostOf(u"X"), u"x.com");

    // Which names' hosts lie under another name's host.
    QSet<QString> expected { QStringLiteral("YouTube Music<YouTube") };
    for (const char16_t* name : { u"Gmail", u"Google Docs", u"Google Sheets", u"Google Drive", u"Google News",
             u"Google Meet", u"Meet", u"Google Calendar" }) {
        expected << str(name) + u"<Google" << str(name) + u"<Google Search";
    }
    QSet<QString> actual;
    for (const KnownSites::Entry& sub : table) {
        for (const KnownSites::Entry& parent : table) {
            if (sub.Host.endsWith(u'.' + parent.Host)) {
                actual << sub.Name + u'<' + parent.Name;
            }
        }
    }
    EXPECT_EQ(actual, expected);
}

TEST(KnownSitesTest, HostsOfSharedStarterServices)
{
    const std::pair<const char16_t*, const char16_t*> expected[] = {
        { u"Instagram", u"instagram.com" },
        { u"Facebook", u"facebook.com" },
        { u"X", u"x.com" },
        { u"Twitter", u"x.com" },
        { u"TikTok", u"tiktok.com" },
        { u"Reddit", u"reddit.com" },
        { u"Threads", u"threads.net" },
        { u"Pinterest", u"pinterest.com" },
        { u"LinkedIn", u"linkedin.com" },
        { u"YouTube", u"youtube.com" },
        { u"Netflix", u"netflix.com" },
        { u"Twitch", u"twitch.tv" },
        { u"Disney+ Hotstar", u"hotstar.com" },
        { u"JioHotstar", u"hotstar.com" },
        { u"Medium", u"medium.com" },
        { u"Quora", u"quora.com" },
        { u"Amazon.com", u"amazon.com" },
        { u"Amazon.in", u"amazon.in" },
        { u"Flipkart", u"flipkart.com" },
        { u"Myntra", u"myntra.com" },
        { u"Discord", u"discord.com" },
        { u"WhatsApp", u"web.whatsapp.com" },
        { u"Hacker News", u"news.ycombinator.com" },
        { u"Microsoft Teams", u"teams.microsoft.com" },
    };
    for (const auto& [name, siteHost] : expected) {
        EXPECT_EQ(KnownSites::HostOf(str(name)), str(siteHost)) << str(name).toStdString();
    }
}

} // namespace
} // namespace qv
