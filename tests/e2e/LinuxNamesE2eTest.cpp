#include "Desktop.h"
#include "guard/GuardGroup.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QDateTime>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

const QString kRedditTitle = QStringLiteral("Reddit - Dive into anything \u2014 Mozilla Firefox");

// The apps on a Linux desktop are named as the X11 layer reads them: the executable's file name, with
// no ".exe". Each test runs a copy of a small program under such a name, with a window of its own.
class LinuxNamesE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<Desktop>();
        ASSERT_TRUE(m_desktop->Failure().isEmpty()) << m_desktop->Failure().toStdString();
        QDir().mkpath(D().DataFolder());
        AppDatabase(DatabasePath()).Initialize();
    }
    void TearDown() override { m_desktop.reset(); }

    Desktop& D() { return *m_desktop; }
    QString DatabasePath() const { return QDir(m_desktop->DataFolder()).filePath(QStringLiteral("data.db")); }

    // A window titled `title` of a process whose executable is named `name`.
    std::uint32_t ShowWindowOf(const QString& name, const QString& title)
    {
        QDir().mkpath(D().Path(QStringLiteral("bin")));
        const QString path = D().Path(QStringLiteral("bin/") + name);
        EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), path));
        QProcess& helper = D().StartHelper(path, { QStringLiteral("600") });
        const std::uint32_t window = D().MakeWindow(helper.processId(), title);
        D().Activate(window);
        return window;
    }

    // `seconds` of use of the app and title today, ending a few seconds ago.
    void AddUse(const QString& app, const QString& title, int seconds)
    {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        AppDatabase(DatabasePath())
            .ExecuteInsert(QStringLiteral("INSERT INTO activity_event (start_ts, duration_sec, app, title, "
                                          "activity_state) VALUES ($start, $length, $app, $title, 'Active');"),
                SqliteParams()
                    .Add("$start", now - seconds - 5)
                    .Add("$length", seconds)
                    .Add("$app", app)
                    .Add("$title", title));
    }

    // How many warnings the history holds under the rule's name.
    qint64 Warnings(const QString& rule)
    {
        return AppDatabase(DatabasePath())
            .QueryOne<qint64>(
                QStringLiteral("SELECT COUNT(*) FROM alert_log WHERE kind = 'Warning' AND source = $source;"),
                SqliteParams().Add("$source", rule), [](const SqliteStatement& row) { return row.Int64(0); })
            .value_or(0);
    }

    // The one stored rule of that name.
    std::optional<GuardGroup> RuleNamed(const QString& name)
    {
        AppDatabase db(DatabasePath());
        GuardStore store(db);
        for (const GuardGroup& group : store.GetGroups()) {
            if (group.Name == name) {
                return group;
            }
        }
        return std::nullopt;
    }

    void Stop(QProcess& program)
    {
        EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
        program.terminate();
        EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
    }

private:
    std::unique_ptr<Desktop> m_desktop;
};

// A website rule warns about a site shown in a Linux browser, which is known by its executable's name.
TEST_F(LinuxNamesE2eTest, AWebsiteRuleWarnsAboutTheSiteInALinuxBrowser)
{
    {
        AppDatabase db(DatabasePath());
        GuardStore store(db);
        GuardGroup group;
        group.Name = QStringLiteral("Reddit");
        group.Config.WarnEnabled = true;
        group.Config.WarnStyle = WarnStyle::Toast;
        group.Config.SetWarnAfterMin(1);
        group.Members.append(GuardMember { .MatchType = MatchType::Website, .Pattern = QStringLiteral("reddit.com") });
        store.SaveGroup(group);
    }
    AddUse(QStringLiteral("firefox-esr"), kRedditTitle, 50);
    ShowWindowOf(QStringLiteral("firefox-esr"), kRedditTitle);

    QProcess& program = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(PollUntil([&] { return Warnings(QStringLiteral("Reddit")) >= 1; }, kStartMs + 60'000))
        << D().LogText().toStdString();
    // The toast that told it, and the timeline's record of the browser under its own name.
    EXPECT_TRUE(PollUntil(
        [&] { return !D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$")).isEmpty(); }, 10'000));
    D().Screenshot(QRect(0, 0, 1280, 800)).save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-linux-browser-toast.png"));
    EXPECT_TRUE(PollUntil(
        [&] {
            return AppDatabase(DatabasePath())
                       .QueryOne<qint64>(QStringLiteral("SELECT COUNT(*) FROM activity_event WHERE app = "
                                                        "'firefox-esr' AND title = $title;"),
                           SqliteParams().Add("$title", kRedditTitle),
                           [](const SqliteStatement& row) { return row.Int64(0); })
                       .value_or(0)
                >= 2;
        },
        30'000));
    Stop(program);
}

// An app rule made in the editor for an app typed without ".exe" is stored as typed and warns about
// the app's window.
TEST_F(LinuxNamesE2eTest, AnAppRuleMadeInTheEditorWarnsAboutTheLinuxApp)
{
    // A little under the 25 minutes after which a new rule first warns, used already today.
    AddUse(QStringLiteral("game"), QStringLiteral("Game"), 25 * 60 - 20);
    const std::uint32_t game = ShowWindowOf(QStringLiteral("game"), QStringLiteral("Game"));

    QProcess& program = D().Start({});
    const std::optional<QString> mainWindow = D().WaitForMainWindow(program, kStartMs);
    ASSERT_TRUE(mainWindow.has_value()) << D().LogText().toStdString();
    const QString main = *mainWindow;
    const auto clickAt = [&](int x, int y) { D().ClickAt(main, x, y); };
    const auto keys = [&](const QStringList& names) { D().Xdotool(QStringList { QStringLiteral("key") } + names); };
    const auto picture = [&](const char* name) {
        QThread::msleep(1500);
        if (const std::optional<QRect> area = D().WindowGeometry(main.toUInt())) {
            D().Screenshot(*area).save(
                QStringLiteral(QV_SCREENSHOT_DIR "/e2e-linux-rule-%1.png").arg(QLatin1String(name)));
        }
    };

    // "Apps and websites", then "+ Add rule" under the starter rules; in the editor the second kind of
    // the add box, "App", and the app's name typed as a Linux user knows it.
    clickAt(89, 375);
    ASSERT_TRUE(PollUntil(
        [&] { return AppDatabase(DatabasePath()).GetSetting(QStringLiteral("last_page")) == QLatin1String("rules"); },
        20'000))
        << D().LogText().toStdString();
    clickAt(314, 718);
    picture("editor");
    clickAt(430, 435);
    picture("kinds");
    keys({ QStringLiteral("Down"), QStringLiteral("Return") });
    clickAt(763, 435);
    picture("kind");
    D().Xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("game") });
    keys({ QStringLiteral("Return") });
    ASSERT_TRUE(PollUntil([&] { return RuleNamed(QStringLiteral("New rule")).has_value(); }, 20'000))
        << D().LogText().toStdString();
    picture("member");
    const std::optional<GuardGroup> rule = RuleNamed(QStringLiteral("New rule"));
    ASSERT_TRUE(rule.has_value());
    ASSERT_EQ(rule->Members.size(), 1);
    EXPECT_EQ(rule->Members.first().MatchType, MatchType::AppExact);
    EXPECT_EQ(rule->Members.first().Pattern, QStringLiteral("game"));

    // The game in front (the pointer moves now and then, so the player never turns idle) until the
    // rule warns.
    D().Activate(game);
    QElapsedTimer sinceInput;
    sinceInput.start();
    int nudge = 1;
    const bool warned = PollUntil(
        [&] {
            if (sinceInput.elapsed() > 5'000) {
                D().Xdotool({ QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(nudge),
                    QStringLiteral("0") });
                nudge = -nudge;
                sinceInput.restart();
            }
            return Warnings(QStringLiteral("New rule")) >= 1;
        },
        180'000);
    D().Screenshot(QRect(0, 0, 1280, 800)).save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-linux-app-warned.png"));
    ASSERT_TRUE(warned) << D().LogText().toStdString();
    Stop(program);
}

} // namespace
