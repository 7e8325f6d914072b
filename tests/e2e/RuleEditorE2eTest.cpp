#include "Desktop.h"
#include "guard/GuardGroup.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

// The stored rule of that name, when there is one.
std::optional<GuardGroup> RuleNamed(const QString& dbPath, const QString& name)
{
    AppDatabase db(dbPath);
    GuardStore store(db);
    for (const GuardGroup& group : store.GetGroups()) {
        if (group.Name == name) {
            return group;
        }
    }
    return std::nullopt;
}

// A rule made on the rules page and in its editor as a user would, with nothing stored beforehand: the
// test window's app as its one member and a block after one minute a day. Once that minute of use has
// passed the block covers the window.
TEST(RuleEditorE2eTest, ARuleMadeInTheEditorBlocksTheAppOnceItsMinuteIsUsed)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
    Desktop& d = desktop;
    const QString dbPath = QDir(d.DataFolder()).filePath(QStringLiteral("data.db"));

    QDir().mkpath(d.Path(QStringLiteral("bin")));
    const QString gameExe = d.Path(QStringLiteral("bin/game.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), gameExe));
    QProcess& gameProcess = d.StartHelper(gameExe, { QStringLiteral("600") });
    const std::uint32_t game = d.MakeWindow(gameProcess.processId(), QStringLiteral("Game"));

    QProcess& program = d.Start({});
    const std::optional<QString> mainWindow = d.WaitForMainWindow(program, kStartMs);
    ASSERT_TRUE(mainWindow.has_value()) << d.LogText().toStdString();
    const QString main = *mainWindow;
    const auto clickAt = [&](int x, int y) { d.ClickAt(main, x, y); };
    const auto keys = [&](const QStringList& names) { d.Xdotool(QStringList { QStringLiteral("key") } + names); };
    const auto type = [&](const QString& text) {
        d.Xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text });
    };
    // The window after the page has settled.
    const auto picture = [&](const char* name) {
        QThread::msleep(1500);
        if (const std::optional<QRect> area = d.WindowGeometry(main.toUInt())) {
            d.Screenshot(*area).save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-rule-%1.png").arg(QLatin1String(name)));
        }
    };

    // To the end of the page: the wheel's steps, then time for the page to come to rest, as a click on a
    // page still moving only stops it.
    const auto scrollDown = [&] {
        d.Xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("670"),
            QStringLiteral("600"), QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("40"),
            QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("5") });
        QThread::msleep(2000);
    };

    // "Apps and websites", the second item under BLOCKING in the navigation; the window notes each page
    // it shows. The starter rules are listed, all off, with "+ Add rule" under them.
    clickAt(89, 375);
    ASSERT_TRUE(PollUntil(
        [&] { return AppDatabase(dbPath).GetSetting(QStringLiteral("last_page")) == QLatin1String("rules"); }, 20'000))
        << d.LogText().toStdString();
    picture("list");
    clickAt(314, 718);
    picture("editor");

    // In the editor of the new rule: "App (.exe)", the second kind of the members' add box, then the app
    // typed into the box and added with Enter. The first change stores the rule.
    clickAt(430, 435);
    picture("kinds");
    keys({ QStringLiteral("Down"), QStringLiteral("Return") });
    clickAt(763, 435);
    type(QStringLiteral("game.exe"));
    keys({ QStringLiteral("Return") });
    ASSERT_TRUE(PollUntil([&] { return RuleNamed(dbPath, QStringLiteral("New rule")).has_value(); }, 20'000))
        << d.LogText().toStdString();
    picture("member");

    // Down to "Restrict use", which a new rule has off: its switch, then down again to its minutes box,
    // where one minute replaces the starter's thirty and Enter commits it. The switch shows the minutes
    // below it, which the page can scroll to once its layout has grown.
    scrollDown();
    picture("scrolled");
    clickAt(998, 699);
    ASSERT_TRUE(PollUntil(
        [&] {
            const std::optional<GuardGroup> rule = RuleNamed(dbPath, QStringLiteral("New rule"));
            return rule && rule->Config.RestrictEnabled;
        },
        20'000))
        << d.LogText().toStdString();
    scrollDown();
    picture("restrict");
    clickAt(997, 596);
    keys({ QStringLiteral("ctrl+a") });
    type(QStringLiteral("1"));
    keys({ QStringLiteral("Return") });
    ASSERT_TRUE(PollUntil(
        [&] {
            const std::optional<GuardGroup> rule = RuleNamed(dbPath, QStringLiteral("New rule"));
            return rule && rule->Config.RestrictEnabled && rule->Config.RestrictAfterMinutes == 1;
        },
        20'000))
        << d.LogText().toStdString();
    picture("minute");

    // Stored switched on, with the app as its one exact member under the rule's own id.
    const std::optional<GuardGroup> rule = RuleNamed(dbPath, QStringLiteral("New rule"));
    ASSERT_TRUE(rule.has_value());
    EXPECT_TRUE(rule->Enabled);
    ASSERT_EQ(rule->Members.size(), 1);
    EXPECT_EQ(rule->Members.first().GroupId, rule->Id);
    EXPECT_EQ(rule->Members.first().MatchType, MatchType::AppExact);
    EXPECT_EQ(rule->Members.first().Pattern, QStringLiteral("game.exe"));

    // The game in front, played (the pointer moves now and then, so the player never turns idle): once
    // its minute is used and the two minutes in which a just-saved rule holds back its block have passed,
    // a window covers the whole screen.
    d.Activate(game);
    QElapsedTimer sinceInput;
    sinceInput.start();
    int nudge = 1;
    std::optional<QSize> covered;
    const bool blocked = PollUntil(
        [&] {
            if (sinceInput.elapsed() > 5'000) {
                d.Xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(nudge),
                    QStringLiteral("0") });
                nudge = -nudge;
                sinceInput.restart();
            }
            covered = d.CoveringWindow(program.processId());
            return covered.has_value();
        },
        240'000);
    QThread::msleep(1500); // the picture and the panel fill in after the window maps
    d.Screenshot(QRect(0, 0, 1280, 800)).save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-rule-block.png"));
    ASSERT_TRUE(blocked) << d.LogText().toStdString();
    EXPECT_EQ(*covered, QSize(1280, 800));
    // The history has the block under the rule's name.
    EXPECT_TRUE(PollUntil(
        [&] {
            return AppDatabase(dbPath)
                       .QueryOne<qint64>(QStringLiteral("SELECT COUNT(*) FROM alert_log WHERE kind = 'Block' AND "
                                                        "source = 'New rule';"),
                           SqliteParams(), [](const SqliteStatement& row) { return row.Int64(0); })
                       .value_or(0)
                == 1;
        },
        10'000));
    EXPECT_TRUE(d.LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << d.LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

} // namespace
