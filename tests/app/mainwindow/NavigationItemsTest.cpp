#include "viewmodels/NavigationItems.h"

#include "MainWindowFakes.h"
#include "app/viewmodels/GuiApp.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace qv {
namespace {

using Page = NavigationPages::Page;

// The list as "text" for items and "#TEXT" for headings, with the keys.
QStringList Shown(const NavigationItems& items)
{
    QStringList rows;
    for (int row = 0; row < items.rowCount(); ++row) {
        const QModelIndex index = items.index(row);
        const bool header = items.data(index, NavigationItems::HeaderRole).toBool();
        const QString text = items.data(index, NavigationItems::TextRole).toString();
        rows << (header ? QString(QLatin1Char('#') + text)
                        : QString(text + QLatin1Char('=') + items.data(index, NavigationItems::KeyRole).toString()));
    }
    return rows;
}

TEST(NavigationItems, EveryPageInItsPlaceUnderItsHeading)
{
    test::MainWindowWorld world;
    NavigationItems items(world.pages);
    QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QStringList expected = {
        QStringLiteral("Home=home"),
        QStringLiteral("#USAGE"),
        QStringLiteral("Computer usage=usage"),
        QStringLiteral("History=history"),
        QStringLiteral("#BLOCKING"),
        QStringLiteral("Quick setup=recipes"),
        QStringLiteral("Apps and websites=rules"),
        QStringLiteral("Time limits=continuous"),
        QStringLiteral("Alarms=alarms"),
        QStringLiteral("Manual block=manualblock"),
        QStringLiteral("#BLOCK SCREEN TOOLS"),
        QStringLiteral("To-do list=todos"),
        QStringLiteral("Images=images"),
        QStringLiteral("Goals=goals"),
        QStringLiteral("Quotes=quotes"),
        QStringLiteral("#SETTINGS"),
        QStringLiteral("Block screen=blockscreen"),
        QStringLiteral("Exclusions=exclusions"),
        QStringLiteral("Settings=settings"),
    };
    EXPECT_EQ(Shown(items), expected);
    EXPECT_EQ(items.roleNames().value(NavigationItems::TextRole), QByteArray("text"));
    EXPECT_EQ(items.roleNames().value(NavigationItems::KeyRole), QByteArray("key"));
    EXPECT_EQ(items.roleNames().value(NavigationItems::HeaderRole), QByteArray("header"));
}

TEST(NavigationItems, OnlyPagesThatExistWithHeadingsThatHaveItems)
{
    test::FakePage home, alarms, settings;
    NavigationPages pages;
    pages.Add(Page::Home, &home);
    pages.Add(Page::Alarms, &alarms);
    pages.Add(Page::Settings, &settings);
    pages.Add(Page::History, nullptr); // left out
    NavigationItems items(pages);
    QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(Shown(items),
        (QStringList { QStringLiteral("Home=home"), QStringLiteral("#BLOCKING"), QStringLiteral("Alarms=alarms"),
            QStringLiteral("#SETTINGS"), QStringLiteral("Settings=settings") }));

    NavigationPages none;
    EXPECT_EQ(NavigationItems(none).rowCount(), 0);
}

TEST(NavigationItems, KeysFindTheirFirstItemAndHeadingsHaveNone)
{
    test::MainWindowWorld world;
    NavigationItems items(world.pages);
    struct Case {
        const char* key;
        int row;
    };
    const Case cases[] = {
        { "home", 0 },
        { "usage", 2 },
        { "goals", 13 },
        { "settings", 18 },
        { "", -1 },
        { "dailylimit", -1 },
        { "Home", -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items.indexOfKey(QLatin1String(c.key)), c.row) << c.key;
    }
    EXPECT_EQ(items.keyAt(13), QStringLiteral("goals"));
    EXPECT_EQ(items.keyAt(1), QString()) << "a heading";
    EXPECT_EQ(items.keyAt(-1), QString());
    EXPECT_EQ(items.keyAt(19), QString());
    EXPECT_FALSE(items.data(items.index(0), Qt::UserRole + 100).isValid());
}

} // namespace
} // namespace qv
