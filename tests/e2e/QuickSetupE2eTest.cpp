#include "Desktop.h"
#include "storage/AppDatabase.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

// A fixed-offset zone in which it is now early afternoon, so that the usage day (from 05:00) holds
// the hour of use laid down before the start whatever the time of the run.
QString AfternoonZone()
{
    const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
    int offset = 13 - utcHour; // hours east of UTC
    if (offset > 12) {
        offset -= 24;
    }
    // The Etc zones count the other way round: Etc/GMT-3 is three hours east.
    return QStringLiteral("Etc/GMT%1%2")
        .arg(offset > 0 ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(std::abs(offset));
}

// The quick-setup page driven as a user would: the social-media card gets the test window's app added
// in its add box, is applied, and the app is blocked.
TEST(QuickSetupE2eTest, TheBlockAppsRecipeAppliedOnThePageBlocksTheAppOfATestWindow)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
    Desktop& d = desktop;

    // Forty-five minutes of the game earlier today, so that a 30-minute block is due at once.
    const QString dbPath = QDir(d.DataFolder()).filePath(QStringLiteral("data.db"));
    {
        QDir().mkpath(d.DataFolder());
        AppDatabase db(dbPath);
        db.Initialize();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        db.ExecuteInsert(
            QStringLiteral("INSERT INTO activity_event (start_ts, duration_sec, app, title, activity_state) "
                           "VALUES ($start, $duration, $app, $title, 'Active');"),
            SqliteParams()
                .Add("$start", now - 50 * 60)
                .Add("$duration", 45 * 60)
                .Add("$app", QStringLiteral("game.exe"))
                .Add("$title", QStringLiteral("Game")));
    }
    QDir().mkpath(d.Path(QStringLiteral("bin")));
    const QString gameExe = d.Path(QStringLiteral("bin/game.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), gameExe));
    QProcess& gameProcess = d.StartHelper(gameExe, { QStringLiteral("600") });
    const std::uint32_t game = d.MakeWindow(gameProcess.processId(), QStringLiteral("Game"));

    QProcess& program = d.Start({}, { QStringLiteral("TZ=") + AfternoonZone() });
    const std::optional<QString> mainWindow = d.WaitForMainWindow(program, kStartMs);
    ASSERT_TRUE(mainWindow.has_value()) << d.LogText().toStdString();
    const QString main = *mainWindow;
    const auto clickAt = [&](int x, int y) { d.ClickAt(main, x, y); };

    // "Quick setup", the first item under BLOCKING in the navigation; the window notes each page it
    // shows.
    clickAt(89, 335);
    ASSERT_TRUE(PollUntil(
        [&] { return AppDatabase(dbPath).GetSetting(QStringLiteral("last_page")) == QLatin1String("recipes"); },
        20'000));
    // The add box of the "Cut social media" card, after its five sites, then the card's "Add" button.
    // The program takes the input in order, so the entry is in the list before the button's click.
    clickAt(845, 266);
    d.Xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("game.exe") });
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
    clickAt(999, 177);

    // The rule "Social media" is switched on with the game as an exact app.
    const auto ruleHasTheGame = [&] {
        AppDatabase db(dbPath);
        return db.QueryOne<qint64>(
                     QStringLiteral("SELECT COUNT(*) FROM guard_group g JOIN guard_member m ON m.group_id = g.id "
                                    "WHERE g.name = 'Social media' AND g.enabled = 1 AND m.pattern = 'game.exe';"),
                     SqliteParams(), [](const SqliteStatement& row) { return row.Int64(0); })
                   .value_or(0)
            == 1;
    };
    ASSERT_TRUE(PollUntil(ruleHasTheGame, 20'000)) << d.LogText().toStdString();

    // The game in front is blocked once the two minutes in which a just-saved rule holds back its
    // block have passed: a window covers the whole screen.
    d.Activate(game);
    std::optional<QSize> covered;
    ASSERT_TRUE(PollUntil(
        [&] {
            covered = d.CoveringWindow(program.processId());
            return covered.has_value();
        },
        180'000))
        << d.LogText().toStdString();
    EXPECT_EQ(*covered, QSize(1280, 800));
    EXPECT_TRUE(d.LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << d.LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

} // namespace
