#include "core/common/QtPrinters.h"
#include "matching/PreparedSites.h"
#include "usage/UsageClassifier.h"

#include <gtest/gtest.h>
#include <optional>

namespace qv {
namespace {

QString str(const char16_t* text)
{
    return QString::fromUtf16(text);
}

constexpr const char16_t* kOther = u"Other sites";

struct SiteCase {
    const char16_t* title;
    const char16_t* site; // null: no site
};

std::optional<QString> site(const char16_t* text)
{
    return text ? std::optional<QString>(str(text)) : std::nullopt;
}

TEST(SiteFromTitle, HostsKnownSitesNamesAndTheCatchAll)
{
    const SiteCase cases[] = {
        // Blank titles and empty tabs have no site.
        { u"", nullptr },
        { u"  \t ", nullptr },
        { u"Google Chrome", nullptr },
        { u"New Tab - Google Chrome", nullptr },
        { u"New tab", nullptr },
        { u"Untitled - Mozilla Firefox", nullptr },
        { u"Speed Dial - Opera", nullptr },
        // A web address decides first, reduced to its lower-case host.
        { u"Loading HTTPS://WWW.Example.COM/a/b - Google Chrome", u"example.com" },
        { u"https://www.youtube.com/watch?v=1 - Reddit - Google Chrome", u"youtube.com" },
        // A title that is only a host, a path after it allowed.
        { u"example.com/some/path - Google Chrome", u"example.com" },
        { u"WWW.Example.co.uk", u"example.co.uk" },
        { u"Amazon.in - Google Chrome", u"amazon.in" },
        // Known site names, nearest the end first, unread counts stripped.
        { u"Cute cats - YouTube - Google Chrome", u"youtube.com" },
        { u"(2) Discord | #general - Google Chrome", u"discord.com" },
        { u"YouTube - Google Chrome", u"youtube.com" },
        { u"YouTube - Netflix - Google Chrome", u"netflix.com" },
        { u"Inbox - me@example.com - (5) Gmail", u"mail.google.com" },
        { u"Spider-Man - Wikipedia - Mozilla Firefox", u"wikipedia.org" },
        { u"Song - YouTube Music - Work - Microsoft Edge", u"music.youtube.com" },
        { u"Home / X", u"x.com" },
        { u"Home - Twitter", u"x.com" },
        // Otherwise the last part as shown, 1 to 40 characters.
        { u"A long read - The Daily Paper - Mozilla Firefox", u"The Daily Paper" },
        { u"Post - blog.Example.com - Firefox", u"blog.Example.com" },
        { u"Page - Profile - Google Chrome", u"Profile" },
        { u"Intro - 1234567890123456789012345678901234567890", u"1234567890123456789012345678901234567890" },
        { u"Intro - 12345678901234567890123456789012345678901", kOther },
        { u"New Tab - 12345678901234567890123456789012345678901", nullptr },
        // One part that names nothing.
        { u"Some article and 3 more pages - Personal - Microsoft Edge", kOther },
        { u"Page - Profile 12 - Google Chrome", kOther },
        { u"Trello - Google Chrome", kOther },
    };
    for (const SiteCase& c : cases) {
        EXPECT_EQ(UsageClassifier::SiteFromTitle(str(c.title)), site(c.site)) << str(c.title).toStdString();
    }
}

TEST(SiteFromTitle, ZeroWidthSpacesChangeNothing)
{
    for (const char16_t* title : { u"Cute cats - YouTube - Google Chrome", u"A long read - The Daily Paper - Firefox",
             u"https://www.Example.com/x", u"example.com/some/path", u"New Tab - Google Chrome",
             u"Some article and 3 more pages - Personal - Microsoft Edge" }) {
        const QString plain = str(title);
        QString spaced;
        for (const QChar c : plain) {
            spaced += QChar(0x200B);
            spaced += c;
        }
        EXPECT_EQ(UsageClassifier::SiteFromTitle(spaced), UsageClassifier::SiteFromTitle(plain)) << plain.toStdString();
    }
}

TEST(SiteFromTitle, RuleWebsitesNameSitesOutsideTheTables)
{
    const QStringList rules { QStringLiteral("YouTube"), QStringLiteral("   "), QStringLiteral("example.org"),
        QStringLiteral(" https://www.Trello.com/b "), QStringLiteral("trello.com"), QStringLiteral("example.com") };
    const SiteCase cases[] = {
        // The first rule with a dot whose site the title shows gives its cleaned host.
        { u"My board - Trello - Google Chrome", u"trello.com" },
        { u"Trello - Google Chrome", u"trello.com" },
        { u"Post - blog.Example.com - Firefox", u"example.com" },
        // Addresses, hosts and known sites come first; rules without a dot are skipped.
        { u"https://trello.com/b/1 - Google Chrome", u"trello.com" },
        { u"Cute cats - YouTube - Google Chrome", u"youtube.com" },
        { u"Example - YouTube - Google Chrome", u"youtube.com" },
        // No rule matches: the last part, or the catch-all.
        { u"A long read - The Daily Paper - Mozilla Firefox", u"The Daily Paper" },
        { u"Some article - Personal - Microsoft Edge", kOther },
        { u"New Tab - Google Chrome", nullptr },
    };
    // The patterns prepared once give the same answers.
    const PreparedSites prepared(rules);
    for (const SiteCase& c : cases) {
        EXPECT_EQ(UsageClassifier::SiteFromTitle(str(c.title), &rules), site(c.site)) << str(c.title).toStdString();
        EXPECT_EQ(UsageClassifier::SiteFromTitle(str(c.title), prepared), site(c.site)) << str(c.title).toStdString();
    }
    const QStringList none;
    EXPECT_EQ(UsageClassifier::SiteFromTitle(str(u"My board - Trello - Google Chrome"), &none), str(u"Trello"));
    EXPECT_EQ(UsageClassifier::SiteFromTitle(str(u"My board - Trello - Google Chrome")), str(u"Trello"));
    EXPECT_EQ(
        UsageClassifier::SiteFromTitle(str(u"My board - Trello - Google Chrome"), PreparedSites(none)), str(u"Trello"));
}

} // namespace
} // namespace qv
