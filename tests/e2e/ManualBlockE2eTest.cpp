#include "Desktop.h"
#include "storage/AppDatabase.h"
#include "storage/JsonSetting.h"
#include "storage/ManualBlockConfig.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

// The manual block page driven as a user would: its recorder takes a shortcut pressed with xdotool,
// and that shortcut then asks for and starts a block that covers the screen.
TEST(ManualBlockE2eTest, TheShortcutRecordedOnThePageStartsABlock)
{
    Desktop desktop;
    ASSERT_TRUE(desktop.Failure().isEmpty()) << desktop.Failure().toStdString();
    Desktop& d = desktop;
    const QString dbPath = QDir(d.DataFolder()).filePath(QStringLiteral("data.db"));
    const auto stored = [&] {
        return JsonSetting::Read<ManualBlockConfig>(
            AppDatabase(dbPath).GetSetting(QStringLiteral("manual_block_config")));
    };

    QProcess& program = d.Start({});
    const std::optional<QString> mainWindow = d.WaitForMainWindow(program, kStartMs);
    ASSERT_TRUE(mainWindow.has_value()) << d.LogText().toStdString();
    const QString main = *mainWindow;
    const auto clickAt = [&](int x, int y) { d.ClickAt(main, x, y); };
    const auto picture = [&](const char* name) {
        if (const std::optional<QRect> area = d.WindowGeometry(main.toUInt())) {
            d.Screenshot(*area).save(
                QStringLiteral(QV_SCREENSHOT_DIR "/e2e-manualblock-%1.png").arg(QLatin1String(name)));
        }
    };

    // "Manual block", the last item under BLOCKING in the navigation; the window notes each page it shows.
    clickAt(89, 495);
    ASSERT_TRUE(PollUntil(
        [&] { return AppDatabase(dbPath).GetSetting(QStringLiteral("last_page")) == QLatin1String("manualblock"); },
        20'000))
        << d.LogText().toStdString();
    picture("page");

    // "Record", then the keys: the shortcut is stored as soon as they are pressed.
    clickAt(980, 531);
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    ASSERT_TRUE(PollUntil([&] { return stored().KeyboardShortcut == QLatin1String("Ctrl+Shift+B"); }, 20'000))
        << d.LogText().toStdString();
    picture("recorded");

    // The shortcut asks first; "Cancel" has the focus: Tab moves to the block button, space presses it.
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    ASSERT_TRUE(PollUntil(
        [&] { return !d.VisibleWindows(program.processId(), QStringLiteral("^Block everything now\\?$")).isEmpty(); },
        20'000))
        << d.LogText().toStdString();
    d.Xdotool({ QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space") });
    std::optional<QSize> covered;
    ASSERT_TRUE(PollUntil(
        [&] {
            covered = d.CoveringWindow(program.processId());
            return covered.has_value();
        },
        20'000))
        << d.LogText().toStdString();
    EXPECT_EQ(*covered, QSize(1280, 800));
    EXPECT_TRUE(d.LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << d.LogText().toStdString();
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

// A program started with a one-minute manual block behind Ctrl+Shift+B (the typed sentence its way out)
// and, when asked, the settings locked; and the program started again on the same data.
class ManualBlockRestartE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_desktop.Failure().isEmpty()) << m_desktop.Failure().toStdString();
        QDir().mkpath(m_desktop.DataFolder());
        AppDatabase db(DbPath());
        db.Initialize();
        db.SetSetting(QStringLiteral("manual_block_config"),
            QStringLiteral(R"({"showTodos":true,"showGoals":true,"showQuote":true,"blockMinutes":1,)"
                           R"("sentenceEnabled":true,"keyboardShortcut":"Ctrl+Shift+B"})"));
    }

    QString DbPath() const { return QDir(m_desktop.DataFolder()).filePath(QStringLiteral("data.db")); }
    QString Stored(const char* key) const { return AppDatabase(DbPath()).GetSetting(QString::fromLatin1(key)); }
    int Count(const QString& entry) const { return m_desktop.LogEntries().filter(entry).size(); }

    // Starts the program and waits for its start to be logged the given time.
    QProcess& Start(int starts)
    {
        QProcess& program = m_desktop.Start({ QStringLiteral("--minimized") });
        EXPECT_TRUE(PollUntil([&] { return Count(QStringLiteral("INFO started")) == starts; }, kStartMs))
            << m_desktop.LogText().toStdString();
        return program;
    }

    // The shortcut, then "Block 1 min" in its question ("Cancel" has the focus; Tab moves on).
    bool BlockByShortcut(const QProcess& program)
    {
        m_desktop.Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
        if (!PollUntil(
                [&] {
                    return !m_desktop.VisibleWindows(program.processId(), QStringLiteral("^Block everything now\\?$"))
                                .isEmpty();
                },
                20'000)) {
            return false;
        }
        m_desktop.Xdotool({ QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space") });
        return PollUntil([&] { return m_desktop.CoveringWindow(program.processId()).has_value(); }, 20'000);
    }

    // A running copy of the program (other than the one given) whose HOME is this desktop's; 0 for none.
    qint64 ProgramOfThisDesktop(qint64 other) const
    {
        const QByteArray home = "HOME=" + m_desktop.Home().toLocal8Bit();
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number || pid == other) {
                continue;
            }
            QFile command(QStringLiteral("/proc/%1/comm").arg(pid));
            if (!command.open(QIODevice::ReadOnly) || command.readAll().trimmed() != "quintavel") {
                continue;
            }
            QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(home)) {
                return pid;
            }
        }
        return 0;
    }

    void Picture(const char* name) const
    {
        m_desktop.Screenshot(QRect(0, 0, 1280, 800))
            .save(QStringLiteral(QV_SCREENSHOT_DIR "/e2e-manualblock-%1.png").arg(QLatin1String(name)));
    }

    Desktop m_desktop;
};

// Killed outright, the program leaves the block's end behind; started again, it covers the screen at once,
// before its first sample could have brought anything up, for the time left of the same block.
TEST_F(ManualBlockRestartE2eTest, AKilledProgramShowsTheBlockAgainAtOnceWhenStartedAgain)
{
    QProcess& first = Start(1);
    ASSERT_TRUE(BlockByShortcut(first)) << m_desktop.LogText().toStdString();
    ASSERT_FALSE(Stored("manual_block_end").isEmpty());
    EXPECT_EQ(Stored("manual_block_sentence"), QStringLiteral("1"));
    first.kill();
    ASSERT_TRUE(first.waitForFinished(kExitMs));

    QProcess& second = Start(2);
    QElapsedTimer sinceStarted;
    sinceStarted.start();
    std::optional<QSize> covered;
    ASSERT_TRUE(PollUntil(
        [&] {
            covered = m_desktop.CoveringWindow(second.processId());
            return covered.has_value();
        },
        20'000))
        << m_desktop.LogText().toStdString();
    EXPECT_EQ(*covered, QSize(1280, 800));
    const QStringList entries = m_desktop.LogEntries();
    // At once: the block is put up by the start itself, before the first sample is handled; how long
    // its windows take to appear depends on the machine (they are made from scratch in this build).
    const qsizetype started = entries.lastIndexOf(QStringLiteral("INFO started"));
    ASSERT_GE(started, 0);
    ASSERT_GT(entries.size(), started + 2) << m_desktop.LogText().toStdString();
    EXPECT_EQ(entries.at(started + 1), QStringLiteral("INFO the previous run ended during a block"));
    EXPECT_TRUE(entries.at(started + 2).startsWith(QStringLiteral("INFO manual block shown again for the ")))
        << m_desktop.LogText().toStdString();
    std::cout << "covered " << sinceStarted.elapsed() << " ms after the start was logged\n";
    EXPECT_EQ(entries.filter(QStringLiteral("INFO the previous run ended during a block")).size(), 1)
        << m_desktop.LogText().toStdString();
    const QStringList shown
        = entries.filter(QRegularExpression(QStringLiteral("^INFO manual block shown again for the (\\d+) s left$")));
    ASSERT_EQ(shown.size(), 1) << m_desktop.LogText().toStdString();
    const int left = QRegularExpression(QStringLiteral("(\\d+)")).match(shown.first()).captured(1).toInt();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 60);
    PollUntil([] { return false; }, 1'500); // the picture and texts drawn
    Picture("after-kill");
    EXPECT_TRUE(entries.filter(QStringLiteral("ERROR")).isEmpty()) << m_desktop.LogText().toStdString();
    second.terminate();
    EXPECT_EQ(Desktop::WaitForExit(second, kExitMs), std::optional<int>(0));
}

// xkill on a block's window ends the program's whole X connection, and Qt then ends the process; the
// program starts itself again and the block comes back, for the time left, with the same way out.
TEST_F(ManualBlockRestartE2eTest, AProgramWhoseDisplayIsCutOffComesBackWithItsBlock)
{
    QProcess& first = Start(1);
    ASSERT_TRUE(BlockByShortcut(first)) << m_desktop.LogText().toStdString();
    QString covering;
    for (const QString& id : m_desktop.VisibleWindows(first.processId(), QStringLiteral(".*"))) {
        const std::optional<QSize> size = m_desktop.WindowSize(id.toUInt());
        if (size && size->width() >= 1280 && size->height() >= 800) {
            covering = id;
        }
    }
    ASSERT_FALSE(covering.isEmpty());
    QProcess xkill;
    xkill.setProcessEnvironment(m_desktop.Environment());
    xkill.start(QStringLiteral("xkill"), { QStringLiteral("-id"), covering });
    ASSERT_TRUE(xkill.waitForFinished(10'000));
    ASSERT_TRUE(first.waitForFinished(kExitMs));
    QElapsedTimer sinceKilled;
    sinceKilled.start();

    // The copy started again is not the desktop's: it is found by its window and stopped here.
    qint64 again = 0;
    const auto stop = qScopeGuard([&] {
        if (again > 0) {
            ::kill(static_cast<pid_t>(again), SIGKILL);
        }
    });
    ASSERT_TRUE(PollUntil(
        [&] {
            again = ProgramOfThisDesktop(first.processId());
            return again > 0 && m_desktop.CoveringWindow(again).has_value();
        },
        kStartMs))
        << m_desktop.LogText().toStdString();
    std::cout << "covered again " << sinceKilled.elapsed() << " ms after the program was cut off\n";
    EXPECT_NE(again, first.processId());
    const QStringList entries = m_desktop.LogEntries();
    EXPECT_EQ(
        entries.filter(QStringLiteral("INFO started again: the previous copy lost its display during a block")).size(),
        1)
        << m_desktop.LogText().toStdString();
    EXPECT_EQ(entries.filter(QRegularExpression(QStringLiteral("^INFO manual block shown again for the \\d+ s left$")))
                  .size(),
        1)
        << m_desktop.LogText().toStdString();
    EXPECT_EQ(Stored("manual_block_sentence"), QStringLiteral("1"));
    PollUntil([] { return false; }, 1'500); // the picture and texts drawn
    Picture("after-xkill");
}

// A quit from the terminal asks nothing, but says in the log what it ended, and the next start says so too
// and puts the block back up.
TEST_F(ManualBlockRestartE2eTest, AQuitBySignalDuringABlockIsLoggedAndTheNextStartSaysSo)
{
    AppDatabase(DbPath()).SetSetting(QStringLiteral("settings_locked"), QStringLiteral("1"));
    QProcess& first = Start(1);
    ASSERT_TRUE(BlockByShortcut(first)) << m_desktop.LogText().toStdString();
    first.terminate();
    EXPECT_EQ(Desktop::WaitForExit(first, kExitMs), std::optional<int>(0));
    EXPECT_EQ(Count(QStringLiteral("INFO quit by signal during a block")), 1) << m_desktop.LogText().toStdString();
    EXPECT_EQ(Count(QStringLiteral("INFO quit by signal while the settings are locked")), 1);
    EXPECT_EQ(Count(QStringLiteral("INFO the previous run ended during a block")), 0);
    EXPECT_FALSE(Stored("manual_block_end").isEmpty()) << "a quit is no way out of the block";

    QProcess& second = Start(2);
    EXPECT_TRUE(PollUntil([&] { return m_desktop.CoveringWindow(second.processId()).has_value(); }, 20'000))
        << m_desktop.LogText().toStdString();
    EXPECT_EQ(Count(QStringLiteral("INFO the previous run ended during a block")), 1)
        << m_desktop.LogText().toStdString();

    // Without a block, a quit by signal with the settings locked says only that.
    AppDatabase(DbPath()).SetSetting(QStringLiteral("manual_block_end"), QStringLiteral(""));
    second.kill();
    ASSERT_TRUE(second.waitForFinished(kExitMs));
    QProcess& third = Start(3);
    third.terminate();
    EXPECT_EQ(Desktop::WaitForExit(third, kExitMs), std::optional<int>(0));
    EXPECT_EQ(Count(QStringLiteral("INFO quit by signal during a block")), 1) << m_desktop.LogText().toStdString();
    EXPECT_EQ(Count(QStringLiteral("INFO quit by signal while the settings are locked")), 2);
    EXPECT_TRUE(m_desktop.LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << m_desktop.LogText().toStdString();
}

} // namespace
