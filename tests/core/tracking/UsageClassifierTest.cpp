#include "usage/UsageClassifier.h"

#include "core/common/QtPrinters.h"

#include <gtest/gtest.h>
#include <optional>

namespace qv {
namespace {

struct SystemCase {
    const char* app;
    const char* title;
    bool expected;
};

TEST(UsageClassifierTest, SystemAppsAndShellTitlesNeverCount)
{
    const SystemCase cases[] = {
        { "LockApp.exe", "", true },
        { "LOCKAPP.EXE", "Lock", true },
        { "desktop", "", true },
        { "", "", true },
        { "unknown", "Some title", true },
        { "Idle", "", true },
        { "dwm.exe", "", true },
        { "searchhost.exe", "Search", true },
        { "explorer.exe", "", true },
        { "explorer.exe", "   ", true },
        { "Explorer.EXE", "Program Manager", true },
        { "explorer.exe", "Task View", true },
        { "explorer.exe", "Task Switching", true },
        { "explorer.exe", "task view", false },
        { "explorer.exe", "Documents", false },
        { "chrome.exe", "", false },
        { "notepad.exe", "Program Manager", false },
    };
    for (const SystemCase& c : cases) {
        const QString app = QString::fromUtf8(c.app);
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(UsageClassifier::IsSystemApp(app, title), c.expected)
            << "app \"" << c.app << "\", title \"" << c.title << "\"";
        // The app's verdict and, where the app leaves it to the title, the title's give the same answer.
        const UsageClassifier::AppVerdict verdict = UsageClassifier::SystemVerdict(app);
        EXPECT_EQ(verdict == UsageClassifier::AppVerdict::System
                || (verdict == UsageClassifier::AppVerdict::ByTitle && UsageClassifier::IsSystemTitle(title)),
            c.expected)
            << "in parts: app \"" << c.app << "\", title \"" << c.title << "\"";
    }
    EXPECT_TRUE(UsageClassifier::IsSystemApp(QString(), QString())) << "a null app is the empty name";
    EXPECT_TRUE(UsageClassifier::IsSystemApp(QStringLiteral("explorer.exe"), QString())) << "a missing title";
}

struct SiteCase {
    const char* title;
    std::optional<const char*> expected;
};

TEST(UsageClassifierTest, SiteFromTitleFollowsAddressHostKnownSiteRuleAndLastPart)
{
    const QStringList rules { QStringLiteral("   "), QStringLiteral("intranet"),
        QStringLiteral("https://www.Example.org/path") };
    const SiteCase cases[] = {
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "New Tab - Google Chrome", std::nullopt },
        { "New tab", std::nullopt },
        { "Untitled - Mozilla Firefox", std::nullopt },
        { "Cute cats - YouTube - Google Chrome", "youtube.com" },
        { "(2) Discord | #general - Google Chrome", "discord.com" },
        { "Read https://WWW.News.example.com/a/b here - Google Chrome", "news.example.com" },
        { "docs.python.org/3/library - Google Chrome", "docs.python.org" },
        { "A long read - The Daily Paper - Mozilla Firefox", "The Daily Paper" },
        { "Some article and 3 more pages - Personal - Microsoft Edge", "Other sites" },
        // A rule website with a dot gives its cleaned host before the last part is taken as the site.
        { "Welcome - Example - Google Chrome", "example.org" },
        { "Welcome - Intranet - Google Chrome", "Intranet" },
        { "Page - a forty-one character long site name here - Firefox", "Other sites" },
    };
    for (const SiteCase& c : cases) {
        const std::optional<QString> site = UsageClassifier::SiteFromTitle(QString::fromUtf8(c.title), &rules);
        if (c.expected) {
            EXPECT_EQ(site, std::optional<QString>(QString::fromUtf8(*c.expected))) << c.title;
        } else {
            EXPECT_EQ(site, std::nullopt) << c.title;
        }
    }
    EXPECT_EQ(UsageClassifier::SiteFromTitle(QStringLiteral("Welcome - Example - Google Chrome")),
        std::optional<QString>(QStringLiteral("Example")))
        << "without rule websites the last part is the site";
}

} // namespace
} // namespace qv
