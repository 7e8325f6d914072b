#include "reporting/AttributionMemo.h"

#include "guard/GroupMatcher.h"
#include "guard/GuardGroup.h"
#include "reporting/SessionBuilder.h"
#include "usage/UsageClassifier.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::shared_ptr<const UsageRules> Rules()
{
    GuardGroup group;
    group.Id = 1;
    group.Enabled = true;
    group.Members = { GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("example.org") },
        GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("Report") },
        GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("Slack.exe") } };
    // A switched-off rule covers nothing.
    GuardGroup off;
    off.Id = 2;
    off.Enabled = false;
    off.Members = { GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("notepad.exe") },
        GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("notes") } };
    return std::make_shared<const UsageRules>(
        UsageRules { .Sites = std::make_shared<const QStringList>(QStringList { QStringLiteral("example.org") }),
            .Matcher = std::make_shared<const GroupMatcher>(QList<GuardGroup> { group, off }) });
}

// The memo gives what the classifier and the attribution work out themselves, for every pair, asked in
// any order and again.
TEST(AttributionMemoTest, GivesWhatEachPairComesToWorkedOutDirectly)
{
    const std::shared_ptr<const UsageRules> rules = Rules();
    const std::pair<const char*, const char*> pairs[] = {
        { "chrome.exe", "Start - example.org - Google Chrome" },
        { "msedge.exe", "Start - example.org - Google Chrome" }, // the same title in another browser
        { "chrome.exe", "New Tab - Google Chrome" },
        { "firefox.exe", "Quarterly Report - Mozilla Firefox" },
        { "notepad.exe", "Quarterly Report - Notepad" },
        { "Notepad.exe", "notes" },
        { "explorer.exe", "" },
        { "explorer.exe", "Downloads" },
        { "Explorer.EXE", "Program Manager" },
        { "LockApp.exe", "" },
        // Rule cover: the whole app, a title in a browser and elsewhere, a website only in a browser.
        { "slack.exe", "Quarterly Report - Slack" },
        { "notepad.exe", "Start - example.org - Google Chrome" },
        { "firefox.exe", "A long read - The Daily Paper - Mozilla Firefox" },
        { "firefox.exe", "Some article - Personal - Mozilla Firefox" },
        { "msedge.exe", "Some article - Personal - Mozilla Firefox" },
        { "desktop", "" },
    };
    AttributionMemo memo(rules);
    for (int round = 0; round < 2; ++round) {
        for (const auto& [appText, titleText] : pairs) {
            const QString app = QString::fromUtf8(appText);
            const QString title = QString::fromUtf8(titleText);
            const ActivityEvent e { .App = app, .Title = title, .State = ActivityState::Active };
            const AttributionMemo::Facts& facts = memo.Of(app, title);
            SCOPED_TRACE(std::string(appText) + " / " + titleText);
            EXPECT_EQ(facts.SystemApp, UsageClassifier::IsSystemApp(app, title));
            EXPECT_EQ(AttributionMemo::Site(facts), SessionBuilder::OpenStretch::SiteOf(e, *rules->Sites));
            const std::optional<UsageAttribution> direct = UsageAttribution::Of(e, *rules);
            EXPECT_EQ(direct.has_value(), !facts.SystemApp);
            if (direct) {
                EXPECT_EQ(memo.Attribution(facts), *direct) << memo.Attribution(facts).toString().toStdString();
            }
            // Each view's item id names the item the attribution counts under there.
            for (std::size_t view = 0; view < AttributionMemo::kViews.size(); ++view) {
                const std::optional<UsageItem> item
                    = direct ? UsageAttribution::In(*direct, AttributionMemo::kViews[view]) : std::nullopt;
                const int id = facts.Items[view];
                EXPECT_EQ(id == AttributionMemo::kNoItem ? std::nullopt : std::optional(memo.Item(id)), item)
                    << "view " << view;
            }
        }
    }
    EXPECT_EQ(memo.Size(), std::size(pairs)) << "each pair worked out once";
    EXPECT_EQ(memo.Of(QStringLiteral("desktop"), QString()).Index, std::size(pairs) - 1);
    memo.Clear();
    EXPECT_EQ(memo.Size(), 0U);
    EXPECT_EQ(memo.Of(QStringLiteral("notepad.exe"), QStringLiteral("notes")).Index, 0U);
}

} // namespace
} // namespace qv
