#include "Desktop.h"
#include "SelectionOwner.h"
#include "guard/GuardGroup.h"
#include "guard/GuardSentences.h"
#include "storage/AppDatabase.h"
#include "storage/GuardStore.h"
#include "storage/SqliteParams.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

const QRect kLeft(0, 0, 1280, 800);
const QRect kMiddle(1280, 0, 1920, 1080);
const QRect kRight(3200, 0, 1024, 768);

// Whether the block screen in a picture of a monitor has drawn its texts (their colour fills the
// glyphs' stems).
bool TextsDrawn(const QImage& shot)
{
    constexpr QRgb kText = 0xFFEDEDEF;
    int found = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        found += static_cast<int>(std::count(line, line + shot.width(), kText));
    }
    return found > 50;
}

// The rectangle of the snooze button in a picture of a monitor, found by the fill of the
// block screen's "soft" buttons, which nothing else there has (when the block screen shows neither its
// progress bar nor its focus panel); none when no snooze is offered.
std::optional<QRect> SnoozeButtonIn(const QImage& shot)
{
    constexpr QRgb kSoftFill = 0xFF2A2D34;
    QRect box;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (line[x] == kSoftFill) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box.width() < 40 || box.height() < 16) {
        return std::nullopt;
    }
    return box;
}

// The program on a desktop of three monitors of different sizes, the LEFT one primary, with a window
// of another program ("sleep", titled "Game") in front on the MIDDLE monitor.
class PromptE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<Desktop>(Monitors::Three);
        ASSERT_TRUE(m_desktop->Failure().isEmpty()) << m_desktop->Failure().toStdString();
        QDir().mkpath(D().DataFolder());
        AppDatabase(DatabasePath()).Initialize();
    }
    void TearDown() override { m_desktop.reset(); }

    Desktop& D() { return *m_desktop; }
    QString DatabasePath() const { return QDir(m_desktop->DataFolder()).filePath(QStringLiteral("data.db")); }

    // A rule over the app "sleep" with the config; `usedSec` seconds of it already today.
    qint64 AddRule(const GroupConfig& config, int usedSec)
    {
        AppDatabase db(DatabasePath());
        GuardStore store(db);
        GuardGroup group;
        group.Name = QStringLiteral("Games");
        group.Config = config;
        group.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("sleep") });
        const qint64 id = store.SaveGroup(group);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        db.ExecuteInsert(
            QStringLiteral("INSERT INTO activity_event (start_ts, duration_sec, app, title, activity_state) "
                           "VALUES ($start, $length, 'sleep', 'Game', 'Active');"),
            SqliteParams().Add("$start", now - usedSec - 5).Add("$length", usedSec));
        return id;
    }

    // The window in front: a window of "sleep" on the MIDDLE monitor.
    std::uint32_t ShowGame()
    {
        QProcess& helper = D().StartHelper(QStringLiteral("sleep"), { QStringLiteral("600") });
        const std::uint32_t game = D().MakeWindow(helper.processId(), QStringLiteral("Game"));
        D().Xdotool({ QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(game),
            QStringLiteral("1700"), QStringLiteral("300") });
        D().Activate(game);
        return game;
    }

    QProcess& StartProgram()
    {
        QProcess& program = D().Start({ QStringLiteral("--minimized") });
        EXPECT_TRUE(PollUntil(
            [&] { return !D().LogEntries().filter(QRegularExpression(QStringLiteral("^INFO started"))).isEmpty(); },
            kStartMs))
            << D().LogText().toStdString();
        return program;
    }

    // The visible prompt windows (the prompt and its mirrors) by the rectangle each covers.
    std::map<std::pair<int, int>, std::uint32_t> PromptWindows(qint64 pid)
    {
        std::map<std::pair<int, int>, std::uint32_t> windows;
        for (const QString& id : D().VisibleWindows(pid, QStringLiteral("^Time check$"))) {
            if (const std::optional<QRect> rect = D().WindowGeometry(id.toUInt())) {
                windows[{ rect->x(), rect->y() }] = id.toUInt();
            }
        }
        return windows;
    }
    static QString Describe(const std::map<std::pair<int, int>, std::uint32_t>& windows, const Desktop& desktop)
    {
        QStringList parts;
        for (const auto& [at, id] : windows) {
            const QRect r = desktop.WindowGeometry(id).value_or(QRect());
            parts << QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
        }
        return parts.join(u' ');
    }
    // Whether every monitor is covered by exactly one prompt window of its size.
    bool CoversEveryMonitor(qint64 pid, const QList<QRect>& monitors = { kLeft, kMiddle, kRight })
    {
        const auto windows = PromptWindows(pid);
        if (windows.size() != static_cast<std::size_t>(monitors.size())) {
            return false;
        }
        return std::all_of(monitors.begin(), monitors.end(), [&](const QRect& monitor) {
            const auto it = windows.find({ monitor.x(), monitor.y() });
            return it != windows.end() && D().WindowGeometry(it->second) == monitor;
        });
    }
    bool WaitUntilCovered(qint64 pid, int deadlineMs, const QList<QRect>& monitors = { kLeft, kMiddle, kRight })
    {
        return PollUntil([&] { return CoversEveryMonitor(pid, monitors); }, deadlineMs);
    }
    bool WaitUntilNoPrompt(qint64 pid, int deadlineMs)
    {
        return PollUntil([&] { return PromptWindows(pid).empty(); }, deadlineMs);
    }
    bool WaitForLog(const QString& entry, int deadlineMs)
    {
        return PollUntil([&] { return D().LogEntries().contains(entry); }, deadlineMs);
    }
    // How many of the log's entries match the pattern.
    qsizetype CountLog(const QString& pattern) const
    {
        return m_desktop->LogEntries().filter(QRegularExpression(pattern)).size();
    }
    // Keys one after another into the window with the keyboard, as a person would.
    void Type(const QString& text)
    {
        D().Xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), text });
    }
    void Keys(const QStringList& keys) { D().Xdotool(QStringList { QStringLiteral("key") } + keys); }

    // Each monitor's picture in the build folder.
    void SaveScreenshots(const QString& name)
    {
        const std::pair<const char*, QRect> monitors[]
            = { { "left", kLeft }, { "middle", kMiddle }, { "right", kRight } };
        for (const auto& [monitor, rect] : monitors) {
            const QImage shot = D().Screenshot(rect);
            EXPECT_FALSE(shot.isNull());
            shot.save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-%1-%2.png").arg(name, QLatin1String(monitor)));
        }
    }

    std::unique_ptr<Desktop> m_desktop;
};

TEST_F(PromptE2eTest, ARuleBlockCoversEveryMonitorRefusesUserClosesFollowsTheMonitorsAndReturnsAfterADismissal)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 1;
    AddRule(config, 50);
    AppDatabase(DatabasePath()).SetSetting(QStringLiteral("emergency_bypass"), QStringLiteral("1"));
    const std::uint32_t game = ShowGame();
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();

    // The prompt over the MIDDLE monitor, where the game is, with the keyboard; mirrors on the others.
    ASSERT_TRUE(WaitUntilCovered(pid, 60'000)) << Describe(PromptWindows(pid), D()).toStdString() << "\n"
                                               << D().LogText().toStdString();
    const std::uint32_t prompt = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
    EXPECT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 10'000))
        << D().ActiveWindow() << " is active, not the prompt " << prompt;
    // The picture, countdown and texts drawn on every monitor.
    PollUntil([] { return false; }, 1'500);
    SaveScreenshots(QStringLiteral("block"));

    // The user's closes are refused: Alt+F4 and the window manager's close, on the prompt and a mirror.
    D().Xdotool({ QStringLiteral("key"), QStringLiteral("alt+F4") });
    D().CloseWindow(prompt);
    D().CloseWindow(PromptWindows(pid).at({ kLeft.x(), kLeft.y() }));
    // Return before the wait is over does nothing either.
    D().Xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
    EXPECT_FALSE(PollUntil([&] { return !CoversEveryMonitor(pid); }, 2'000))
        << Describe(PromptWindows(pid), D()).toStdString();
    EXPECT_EQ(PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() }), prompt);

    // A monitor unplugged and plugged in again while the prompt is up: every monitor stays covered.
    ASSERT_TRUE(D().Xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("RIGHT") }));
    EXPECT_TRUE(WaitUntilCovered(pid, 10'000, { kLeft, kMiddle })) << Describe(PromptWindows(pid), D()).toStdString();
    ASSERT_TRUE(D().Xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("RIGHT"),
        QStringLiteral("1024/271x768/203+3200+0"), QStringLiteral("none") }));
    EXPECT_TRUE(WaitUntilCovered(pid, 10'000)) << Describe(PromptWindows(pid), D()).toStdString();

    // "Close this" once its 30 s have passed: Return on the focused button closes the prompt and
    // every mirror.
    const QRegularExpression dismissed(
        QStringLiteral("^INFO LimitPromptViewModel for group -?\\d+ answered Dismissed \\(dismiss button\\)$"));
    ASSERT_TRUE(PollUntil(
        [&] {
            D().Xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
            return !D().LogEntries().filter(dismissed).isEmpty();
        },
        60'000))
        << D().LogText().toStdString();
    EXPECT_TRUE(WaitUntilNoPrompt(pid, 10'000)) << Describe(PromptWindows(pid), D()).toStdString();

    // The game is still in front: the block comes back, on every monitor again.
    D().Activate(game);
    ASSERT_TRUE(WaitUntilCovered(pid, 40'000)) << D().LogText().toStdString();

    // The emergency shake, the pointer swung back and forth over the prompt, ends it at once.
    QStringList swings;
    for (int i = 0; i < 8; ++i) {
        swings << QStringLiteral("mousemove") << QString::number(i % 2 == 0 ? 1500 : 1900) << QStringLiteral("500")
               << QStringLiteral("sleep") << QStringLiteral("0.08");
    }
    ASSERT_TRUE(PollUntil(
        [&] {
            D().Xdotool(swings);
            return D().LogEntries().contains(QRegularExpression(
                QStringLiteral("^INFO LimitPromptViewModel for group -?\\d+ answered Deferred \\(mouse shake\\)$")));
        },
        20'000))
        << D().LogText().toStdString();
    EXPECT_TRUE(WaitUntilNoPrompt(pid, 10'000)) << Describe(PromptWindows(pid), D()).toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

TEST_F(PromptE2eTest, TheManualBlockFromItsShortcutCoversEveryMonitorFromThePrimaryForItsLength)
{
    {
        AppDatabase db(DatabasePath());
        db.SetSetting(QStringLiteral("manual_block_config"),
            QStringLiteral(R"({"showTodos":true,"showGoals":true,"showQuote":true,"blockMinutes":1,)"
                           R"("sentenceEnabled":false,"keyboardShortcut":"Ctrl+Shift+B"})"));
    }
    ShowGame();
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();

    D().Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    ASSERT_TRUE(PollUntil(
        [&] { return !D().VisibleWindows(pid, QStringLiteral("^Block everything now\\?$")).isEmpty(); }, 20'000))
        << D().LogText().toStdString();
    // "Cancel" has the focus: Tab moves to "Block 1 min", space presses it.
    D().Xdotool({ QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space") });
    QElapsedTimer blocked;
    blocked.start();
    ASSERT_TRUE(WaitUntilCovered(pid, 20'000)) << Describe(PromptWindows(pid), D()).toStdString();
    // The prompt itself is on the primary monitor and has the keyboard.
    const std::uint32_t prompt = PromptWindows(pid).at({ kLeft.x(), kLeft.y() });
    EXPECT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 10'000));
    D().Xdotool({ QStringLiteral("key"), QStringLiteral("alt+F4") });

    // It stays for its minute, then goes from every monitor.
    EXPECT_TRUE(PollUntil([&] { return !CoversEveryMonitor(pid) || blocked.elapsed() > 50'000; }, 55'000));
    EXPECT_TRUE(CoversEveryMonitor(pid)) << "gone after " << blocked.elapsed() << " ms";
    EXPECT_TRUE(WaitUntilNoPrompt(pid, 40'000)) << Describe(PromptWindows(pid), D()).toStdString();
    EXPECT_GE(blocked.elapsed(), 55'000);
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

TEST_F(PromptE2eTest, AToastShowsAtTheBottomRightOfThePrimaryMonitorAndTheWindowInFrontKeepsTheFocus)
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.WarnStyle = WarnStyle::Toast;
    config.SetWarnAfterMin(1);
    AddRule(config, 50);
    const std::uint32_t game = ShowGame();
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();

    QStringList toasts;
    ASSERT_TRUE(PollUntil(
        [&] {
            toasts = D().VisibleWindows(pid, QStringLiteral("^Quintavel$"));
            return !toasts.isEmpty();
        },
        60'000))
        << D().LogText().toStdString();
    const std::optional<QRect> toast = D().WindowGeometry(toasts.first().toUInt());
    ASSERT_TRUE(toast.has_value());
    // 16 units from the primary monitor's right and bottom edges.
    EXPECT_TRUE(PollUntil(
        [&] {
            const QRect r = D().WindowGeometry(toasts.first().toUInt()).value_or(QRect());
            return r.right() + 1 == kLeft.right() + 1 - 16 && r.bottom() + 1 == kLeft.bottom() + 1 - 16;
        },
        5'000))
        << toast->x() << "," << toast->y() << " " << toast->width() << "x" << toast->height();
    EXPECT_EQ(toast->width(), 360);
    EXPECT_EQ(D().ActiveWindow(), game);
    PollUntil([] { return false; }, 500);
    const QImage shot = D().Screenshot(kLeft);
    shot.save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-toast-left.png"));
    EXPECT_EQ(D().ActiveWindow(), game);
    EXPECT_TRUE(PromptWindows(pid).empty());
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

TEST_F(PromptE2eTest, EachSnoozeEndsTheBlockAndTheShownCountOfTheDaysSnoozesGoesDownUntilNoneIsOffered)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 1;
    config.RestrictSnooze = SnoozeConfig(true, 1, 2);
    AddRule(config, 50);
    // A plain block screen: the reason and the ways out only.
    AppDatabase(DatabasePath())
        .SetSetting(QStringLiteral("block_screen_config"),
            QStringLiteral(R"({"showTime":false,"showProgressBar":false,"showImage":false,"showQuote":false,)"
                           R"("showTodos":false,"showGoals":false})"));
    const std::uint32_t game = ShowGame();
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();
    // The pointer out of the way of every button.
    D().Xdotool({ QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("790") });
    const QString snoozed
        = QStringLiteral("^INFO LimitPromptViewModel for group -?\\d+ answered Snoozed \\(snooze button\\)$");

    // The snooze button as the prompt draws it, once it stays the same.
    auto snoozeButton = [&](int deadlineMs) -> std::optional<QImage> {
        std::optional<QImage> button;
        PollUntil(
            [&] {
                const QImage before = D().Screenshot(kMiddle);
                QThread::msleep(300);
                const QImage after = D().Screenshot(kMiddle);
                const std::optional<QRect> box = SnoozeButtonIn(after);
                if (box && SnoozeButtonIn(before) == box && before.copy(*box) == after.copy(*box)) {
                    button = after.copy(*box);
                }
                return button.has_value();
            },
            deadlineMs);
        return button;
    };

    // "Snooze 1 min" with "2 left", then with "1 left": each snooze spends one of the day's two and
    // takes the block off every monitor until the snooze is over.
    std::vector<QImage> buttons;
    for (int left = 2; left >= 1; --left) {
        ASSERT_TRUE(WaitUntilCovered(pid, 90'000)) << Describe(PromptWindows(pid), D()).toStdString() << "\n"
                                                   << D().LogText().toStdString();
        const std::uint32_t prompt = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
        ASSERT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 10'000));
        const std::optional<QImage> button = snoozeButton(10'000);
        ASSERT_TRUE(button.has_value()) << "no snooze button with " << left << " left";
        button->save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-snooze-%1-left.png").arg(left));
        buttons.push_back(*button);
        const qsizetype before = CountLog(snoozed);
        // "Close this" waits out its 30 s: Tab reaches the snooze button, space presses it.
        Keys({ QStringLiteral("Tab"), QStringLiteral("space") });
        ASSERT_TRUE(PollUntil([&] { return CountLog(snoozed) == before + 1; }, 10'000)) << D().LogText().toStdString();
        EXPECT_TRUE(WaitUntilNoPrompt(pid, 10'000)) << Describe(PromptWindows(pid), D()).toStdString();
        EXPECT_TRUE(AppDatabase(DatabasePath())
                        .GetSetting(QStringLiteral("snooze_counts"))
                        .contains(QRegularExpression(QStringLiteral(":%1[,}]").arg(3 - left))))
            << AppDatabase(DatabasePath()).GetSetting(QStringLiteral("snooze_counts")).toStdString();
        // Nothing comes back while the snooze lasts.
        D().Activate(game);
        EXPECT_FALSE(PollUntil([&] { return !PromptWindows(pid).empty(); }, 20'000));
    }
    // The same button with another count: only the tag changed.
    EXPECT_EQ(buttons[0].size(), buttons[1].size());
    EXPECT_NE(buttons[0], buttons[1]);

    // The last snooze over, the block is back without a snooze to take.
    ASSERT_TRUE(WaitUntilCovered(pid, 90'000)) << D().LogText().toStdString();
    const std::uint32_t prompt = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
    ASSERT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 10'000));
    ASSERT_TRUE(PollUntil([&] { return TextsDrawn(D().Screenshot(kMiddle)); }, 10'000));
    EXPECT_FALSE(snoozeButton(2'000).has_value());
    SaveScreenshots(QStringLiteral("snooze-none-left"));
    Keys({ QStringLiteral("Tab"), QStringLiteral("space") });
    EXPECT_FALSE(PollUntil([&] { return CountLog(snoozed) > 2; }, 2'000));
    EXPECT_TRUE(CoversEveryMonitor(pid)) << Describe(PromptWindows(pid), D()).toStdString();

    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

TEST_F(PromptE2eTest, TheDaysShakeTakenOnAnotherMonitorIsNotGivenBackByARestartInAZoneWhereTheDayIsEarlier)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 1;
    AddRule(config, 50);
    {
        AppDatabase db(DatabasePath());
        db.SetSetting(QStringLiteral("emergency_bypass"), QStringLiteral("1"));
        db.SetSetting(QStringLiteral("emergency_bypass_max"), QStringLiteral("1"));
    }
    ShowGame();
    const QString shaken
        = QStringLiteral("^INFO LimitPromptViewModel for group -?\\d+ answered Deferred \\(mouse shake\\)$");
    const QString started = QStringLiteral("^INFO started");
    // Swings over the LEFT monitor, away from the game's MIDDLE one, where only a copy of the prompt is.
    QStringList swings;
    for (int i = 0; i < 8; ++i) {
        swings << QStringLiteral("mousemove") << QString::number(i % 2 == 0 ? 200 : 600) << QStringLiteral("400")
               << QStringLiteral("sleep") << QStringLiteral("0.08");
    }

    // Kiritimati (UTC+14) and Honolulu (UTC-10) are a whole day apart: the usage day in Honolulu is always
    // the one before Kiritimati's.
    QProcess& first = D().Start({ QStringLiteral("--minimized") }, { QStringLiteral("TZ=Pacific/Kiritimati") });
    ASSERT_TRUE(PollUntil([&] { return CountLog(started) == 1; }, kStartMs)) << D().LogText().toStdString();
    ASSERT_TRUE(WaitUntilCovered(first.processId(), 60'000)) << D().LogText().toStdString();
    ASSERT_TRUE(PollUntil(
        [&] {
            D().Xdotool(swings);
            return CountLog(shaken) == 1;
        },
        20'000))
        << D().LogText().toStdString();
    EXPECT_TRUE(WaitUntilNoPrompt(first.processId(), 10'000));
    const QString usedDay = AppDatabase(DatabasePath()).GetSetting(QStringLiteral("emergency_bypass_used_day"));
    EXPECT_EQ(AppDatabase(DatabasePath()).GetSetting(QStringLiteral("emergency_bypass_used")), QStringLiteral("1"));
    first.terminate();
    ASSERT_EQ(Desktop::WaitForExit(first, kExitMs), std::optional<int>(0));

    // A new start in Honolulu: the block is back, and no shake ends it, on any monitor.
    QProcess& second = D().Start({ QStringLiteral("--minimized") }, { QStringLiteral("TZ=Pacific/Honolulu") });
    ASSERT_TRUE(PollUntil([&] { return CountLog(started) == 2; }, kStartMs)) << D().LogText().toStdString();
    ASSERT_TRUE(WaitUntilCovered(second.processId(), 60'000)) << D().LogText().toStdString();
    EXPECT_FALSE(PollUntil(
        [&] {
            D().Xdotool(swings);
            return CountLog(shaken) > 1;
        },
        5'000))
        << "the shake was given back";
    EXPECT_TRUE(CoversEveryMonitor(second.processId()))
        << Describe(PromptWindows(second.processId()), D()).toStdString();
    EXPECT_EQ(AppDatabase(DatabasePath()).GetSetting(QStringLiteral("emergency_bypass_used")), QStringLiteral("1"));
    EXPECT_EQ(AppDatabase(DatabasePath()).GetSetting(QStringLiteral("emergency_bypass_used_day")), usedDay);

    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
    second.terminate();
    EXPECT_EQ(Desktop::WaitForExit(second, kExitMs), std::optional<int>(0));
}

TEST_F(PromptE2eTest, TheTypedSentenceEndsAWarningOnlyWhenItIsTypedExactlyAndNeverWhenPasted)
{
    GroupConfig config;
    config.WarnEnabled = true;
    config.WarnStyle = WarnStyle::FullScreen;
    config.SetWarnAfterMin(1);
    config.WarnStaySec = 600;
    config.WarnRequireSentence = true;
    config.WarnSnooze = SnoozeConfig();
    AddRule(config, 50);
    ShowGame();
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();

    ASSERT_TRUE(WaitUntilCovered(pid, 60'000)) << Describe(PromptWindows(pid), D()).toStdString() << "\n"
                                               << D().LogText().toStdString();
    const std::uint32_t prompt = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
    ASSERT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 10'000));
    const QString answered = QStringLiteral("^INFO LimitPromptViewModel for group -?\\d+ answered ");
    // The sentence box is the only thing the keyboard can reach.
    Keys({ QStringLiteral("Tab") });
    auto clearBox = [&] { Keys({ QStringLiteral("ctrl+a"), QStringLiteral("BackSpace") }); };

    // Every sentence the prompt may show, copied by another program and pasted in every way with
    // Enter after it: none gets into the box.
    SelectionOwner clipboard(D().Environment().value(QStringLiteral("DISPLAY")));
    ASSERT_TRUE(clipboard.Failure().isEmpty()) << clipboard.Failure().toStdString();
    for (const QString& sentence : GuardSentences::All()) {
        ASSERT_TRUE(clipboard.Offer(sentence));
        ASSERT_EQ(clipboard.ReadClipboard(5'000), std::optional<QString>(sentence));
        Keys({ QStringLiteral("ctrl+v"), QStringLiteral("ctrl+shift+v"), QStringLiteral("shift+Insert"),
            QStringLiteral("Return") });
    }
    EXPECT_FALSE(PollUntil([&] { return CountLog(answered) > 0; }, 2'000)) << D().LogText().toStdString();

    // A sentence that is not the shown one, typed: nothing.
    Type(QStringLiteral("I am perfect and that is okay"));
    Keys({ QStringLiteral("Return") });
    EXPECT_FALSE(PollUntil([&] { return CountLog(answered) > 0; }, 2'000)) << D().LogText().toStdString();
    EXPECT_TRUE(CoversEveryMonitor(pid)) << Describe(PromptWindows(pid), D()).toStdString();
    SaveScreenshots(QStringLiteral("sentence"));

    // Each sentence the prompt may show, typed: the shown one ends the warning, and only it.
    const QString byTyping
        = QStringLiteral("^INFO LimitPromptViewModel for group -?\\d+ answered Dismissed \\(sentence typed\\)$");
    int tried = 0;
    for (const QString& sentence : GuardSentences::All()) {
        clearBox();
        Type(sentence);
        Keys({ QStringLiteral("Return") });
        ++tried;
        if (PollUntil([&] { return CountLog(answered) > 0; }, 2'000)) {
            break;
        }
    }
    ASSERT_EQ(CountLog(byTyping), 1) << "after " << tried << " sentences\n" << D().LogText().toStdString();
    EXPECT_EQ(CountLog(answered), 1);
    EXPECT_TRUE(WaitUntilNoPrompt(pid, 10'000)) << Describe(PromptWindows(pid), D()).toStdString();

    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

// The escapes tried on a block window: each as another program or the window manager would do it to the
// window given.
struct WindowEscape {
    const char* Name;
    std::function<void(Desktop&, std::uint32_t window, const QRect& monitor)> Try;
};

const WindowEscape kWindowEscapes[] = {
    { "minimise",
        [](Desktop& d, std::uint32_t window, const QRect&) {
            d.Xdotool({ QStringLiteral("windowminimize"), QString::number(window) });
        } },
    { "unmap",
        [](Desktop& d, std::uint32_t window, const QRect&) {
            d.Xdotool({ QStringLiteral("windowunmap"), QString::number(window) });
        } },
    { "wm-close",
        [](Desktop& d, std::uint32_t window, const QRect&) {
            d.Wmctrl({ QStringLiteral("-i"), QStringLiteral("-c"), QString::number(window) });
        } },
    { "destroy",
        [](Desktop& d, std::uint32_t window, const QRect&) {
            d.Xdotool({ QStringLiteral("windowclose"), QString::number(window) });
        } },
    { "move-off",
        [](Desktop& d, std::uint32_t window, const QRect& monitor) {
            d.Xdotool({ QStringLiteral("windowmove"), QString::number(window), QString::number(monitor.x() + 500),
                QString::number(monitor.y() + 300) });
        } },
};

TEST_F(PromptE2eTest, ABlockWindowOrMirrorHiddenDestroyedOrMovedIsBackOverItsMonitorWithinASecond)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 1;
    AddRule(config, 50);
    ShowGame();
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();
    ASSERT_TRUE(WaitUntilCovered(pid, 60'000)) << Describe(PromptWindows(pid), D()).toStdString() << "\n"
                                               << D().LogText().toStdString();
    // Drawn, and every window settled with the window manager.
    ASSERT_TRUE(PollUntil([&] { return TextsDrawn(D().Screenshot(kMiddle)); }, 10'000));
    PollUntil([] { return false; }, 1'000);

    // The prompt covers the MIDDLE monitor (the game's); a mirror covers the LEFT one.
    const std::pair<const char*, QRect> targets[] = { { "prompt", kMiddle }, { "mirror", kLeft } };
    for (const WindowEscape& escape : kWindowEscapes) {
        for (const auto& [target, monitor] : targets) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(escape.Name), QLatin1String(target));
            SCOPED_TRACE(name.toStdString());
            const auto windows = PromptWindows(pid);
            ASSERT_TRUE(windows.contains({ monitor.x(), monitor.y() })) << Describe(windows, D()).toStdString();
            const std::uint32_t window = windows.at({ monitor.x(), monitor.y() });
            QElapsedTimer tried;
            tried.start();
            escape.Try(D(), window, monitor);
            // A second after the attempt every monitor is covered again, each by one window of its size.
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 1'000 - tried.elapsed())));
            EXPECT_TRUE(CoversEveryMonitor(pid)) << Describe(PromptWindows(pid), D()).toStdString();
            SaveScreenshots(QStringLiteral("hold-") + name);
            // Filled as before: the block screen drawn again on that monitor.
            EXPECT_TRUE(PollUntil([&] { return TextsDrawn(D().Screenshot(monitor)); }, 2'000));
            if (QLatin1String(target) == QLatin1String("prompt")) {
                const std::uint32_t prompt = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
                EXPECT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 1'000))
                    << D().ActiveWindow() << " is active, not the prompt " << prompt;
            }
            // Settled before the next attempt.
            ASSERT_TRUE(WaitUntilCovered(pid, 5'000)) << Describe(PromptWindows(pid), D()).toStdString();
            PollUntil([] { return false; }, 600);
        }
    }
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

// What the blocked program, or the user on its behalf, does to come back over the block.
struct GameEscape {
    const char* Name;
    std::function<void(Desktop&, std::uint32_t game)> Try;
};

const GameEscape kGameEscapes[] = {
    { "windowactivate",
        [](Desktop& d, std::uint32_t game) {
            d.Xdotool({ QStringLiteral("windowactivate"), QString::number(game) });
        } },
    { "alt-tab",
        [](Desktop& d, std::uint32_t) {
            d.Xdotool({ QStringLiteral("key"), QStringLiteral("alt+Tab") });
        } },
    { "fullscreen",
        [](Desktop& d, std::uint32_t game) {
            d.Xdotool({ QStringLiteral("windowactivate"), QString::number(game) });
            d.Wmctrl({ QStringLiteral("-i"), QStringLiteral("-r"), QString::number(game), QStringLiteral("-b"),
                QStringLiteral("add,fullscreen") });
        } },
    // Always on top alone leaves it under the block, which is in that layer already; brought forward
    // then, it would be the top of that layer.
    { "above",
        [](Desktop& d, std::uint32_t game) {
            d.Wmctrl({ QStringLiteral("-i"), QStringLiteral("-r"), QString::number(game), QStringLiteral("-b"),
                QStringLiteral("add,above") });
            d.Xdotool({ QStringLiteral("windowactivate"), QString::number(game) });
        } },
};

TEST_F(PromptE2eTest, TheBlockedProgramCannotComeBackOverTheBlockNorGetTheKeysTypedMeanwhile)
{
    GroupConfig config;
    config.RestrictEnabled = true;
    config.RestrictAfterMinutes = 1;
    AddRule(config, 50);
    const std::uint32_t game = ShowGame();
    D().RecordKeys(game);
    const QSize gameSize = D().WindowSize(game).value_or(QSize());
    auto gameState = [&](const char* change) {
        D().Wmctrl({ QStringLiteral("-i"), QStringLiteral("-r"), QString::number(game), QStringLiteral("-b"),
            QLatin1String(change) });
    };
    // The game draws nothing but its white background; the block has no white.
    auto gameShows = [&] {
        const QImage shot = D().Screenshot(kMiddle);
        const QPoint centre = D().WindowGeometry(game).value_or(kMiddle).center() - kMiddle.topLeft();
        return !shot.isNull() && shot.rect().contains(centre) && shot.pixel(centre) == 0xFFFFFFFF;
    };
    // Already full screen when the block comes: covered all the same.
    gameState("add,fullscreen");
    ASSERT_TRUE(PollUntil([&] { return D().WindowGeometry(game) == kMiddle; }, 5'000));
    QProcess& program = StartProgram();
    const qint64 pid = program.processId();
    ASSERT_TRUE(WaitUntilCovered(pid, 60'000)) << Describe(PromptWindows(pid), D()).toStdString() << "\n"
                                               << D().LogText().toStdString();
    const std::uint32_t prompt = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
    ASSERT_TRUE(PollUntil([&] { return D().ActiveWindow() == prompt; }, 10'000));
    ASSERT_TRUE(PollUntil([&] { return TextsDrawn(D().Screenshot(kMiddle)); }, 10'000));
    EXPECT_FALSE(gameShows());
    SaveScreenshots(QStringLiteral("hold-game-fullscreen-before"));
    gameState("remove,fullscreen");
    ASSERT_TRUE(PollUntil([&] { return D().WindowSize(game) == gameSize; }, 5'000));
    PollUntil([] { return false; }, 1'000);
    const QRect gameArea = D().WindowGeometry(game).value_or(QRect());
    ASSERT_TRUE(kMiddle.contains(gameArea)) << gameArea.x() << "," << gameArea.y();
    auto stackedAbove = [&](std::uint32_t upper, std::uint32_t lower) {
        const std::vector<std::uint32_t> stacking = D().Stacking();
        const auto u = std::find(stacking.begin(), stacking.end(), upper);
        const auto l = std::find(stacking.begin(), stacking.end(), lower);
        return u != stacking.end() && l != stacking.end() && u > l;
    };

    for (const GameEscape& escape : kGameEscapes) {
        SCOPED_TRACE(escape.Name);
        QElapsedTimer tried;
        tried.start();
        escape.Try(D(), game);
        // Keys typed while the game is being brought forward, and after it has been (when it is): none
        // reaches it.
        for (int i = 0; i < 3; ++i) {
            PollUntil([&] { return D().ActiveWindow() == game; }, 150);
            Keys({ QStringLiteral("q"), QStringLiteral("w"), QStringLiteral("e") });
        }
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 1'000 - tried.elapsed())));
        // A second after the attempt the prompt is in front with the keyboard and the game is hidden.
        const std::uint32_t now = PromptWindows(pid).at({ kMiddle.x(), kMiddle.y() });
        EXPECT_EQ(D().ActiveWindow(), now) << "the game is " << game;
        EXPECT_TRUE(stackedAbove(now, game));
        EXPECT_FALSE(gameShows());
        EXPECT_TRUE(CoversEveryMonitor(pid)) << Describe(PromptWindows(pid), D()).toStdString();
        SaveScreenshots(QStringLiteral("hold-game-") + QLatin1String(escape.Name));
        Keys({ QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("d") });
        EXPECT_EQ(D().KeyPresses(game), 0);
        // The game as it was before the next attempt: a plain window.
        gameState("remove,fullscreen,above");
        PollUntil([] { return false; }, 600);
    }
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

} // namespace
