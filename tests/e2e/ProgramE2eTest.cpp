#include "Desktop.h"
#include "storage/AppDatabase.h"
#include "storage/SqliteParams.h"
#include "storage/SqliteStatement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace qv;
using namespace qv::e2e;

namespace {

// Whether a library whose file name starts with the prefix is mapped into the process.
bool Maps(qint64 pid, const QString& prefix)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray name = QByteArray("/") + prefix.toUtf8();
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains(name)) {
            return true;
        }
    }
    return false;
}

// QProcess needs an application object.
class E2eEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance() == nullptr) {
            m_app = std::make_unique<QCoreApplication>(m_argc, m_argv);
        }
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[10] = "e2e_tests";
    char* m_argv[2] = { m_name, nullptr };
    std::unique_ptr<QCoreApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new E2eEnvironment);

constexpr int kStartMs = 60'000; // sanitizer builds start slowly
constexpr int kExitMs = 30'000;

class ProgramE2eTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_desktop = std::make_unique<Desktop>();
        ASSERT_TRUE(m_desktop->Failure().isEmpty()) << m_desktop->Failure().toStdString();
    }
    void TearDown() override { m_desktop.reset(); }

    Desktop& D() { return *m_desktop; }

    bool WaitForLog(const QString& folder, const QString& entry, int deadlineMs = kStartMs)
    {
        return PollUntil([&] { return D().LogEntries(folder).contains(entry); }, deadlineMs);
    }
    bool WaitForStart(const QString& folder = QString())
    {
        const QString f = folder.isEmpty() ? D().DataFolder() : folder;
        return PollUntil(
            [&] { return !D().LogEntries(f).filter(QRegularExpression(QStringLiteral("^INFO started"))).isEmpty(); },
            kStartMs);
    }

    // The stored stretches as "app|title", in id order.
    static QStringList Stretches(const QString& dbPath)
    {
        AppDatabase db(dbPath);
        const std::vector<QString> rows
            = db.Query<QString>(QStringLiteral("SELECT app, title, duration_sec FROM activity_event ORDER BY id;"),
                SqliteParams(), [](const SqliteStatement& row) -> QString { return row.Text(0) + u'|' + row.Text(1); });
        return QStringList(rows.begin(), rows.end());
    }
    static QString Setting(const QString& dbPath, const QString& key)
    {
        AppDatabase db(dbPath);
        return db.GetSetting(key);
    }

    std::unique_ptr<Desktop> m_desktop;
};

TEST_F(ProgramE2eTest, FirstRunRecordsTheWindowsInFrontAndQuitsWithTheTimelineFlushed)
{
    // Two other apps: a mail window of "tail" and a browser window of a process named "chrome.exe" (a
    // copy of sleep), so that its titles are read as web sites.
    QDir().mkpath(D().Path(QStringLiteral("bin")));
    const QString browserExe = D().Path(QStringLiteral("bin/chrome.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), browserExe));
    QProcess& browser = D().StartHelper(browserExe, { QStringLiteral("600") });
    QProcess& mailer = D().StartHelper(QStringLiteral("tail"), { QStringLiteral("-f"), QStringLiteral("/dev/null") });
    const std::uint32_t mail = D().MakeWindow(mailer.processId(), QStringLiteral("Inbox - Mail"));
    const std::uint32_t page
        = D().MakeWindow(browser.processId(), QStringLiteral("lofi beats - YouTube - Google Chrome"));

    QProcess& program = D().Start({});
    ASSERT_TRUE(WaitForStart()) << D().LogText().toStdString();

    // The autostart entry, with the escaped Exec line.
    const QString entry = D().Path(QStringLiteral("home/.config/autostart/Quintavel.desktop"));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString exe = QFileInfo(QStringLiteral(QV_PROGRAM)).canonicalFilePath();
    EXPECT_TRUE(QString::fromUtf8(file.readAll())
                    .contains(QStringLiteral("\nExec=\"") + exe + QStringLiteral("\" --minimized\n")));

    ASSERT_TRUE(PollUntil([&] { return D().TrayIcon(program.processId()).has_value(); }, kStartMs))
        << "tray icon not embedded";
    ASSERT_TRUE(PollUntil(
        [&] { return !D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$")).isEmpty(); }, kStartMs));

    const QString db = QDir(D().DataFolder()).filePath(QStringLiteral("data.db"));
    // The stretches of the two apps, in order (the program's own window and moments with no window in
    // front, while the window manager moves the focus, are left out).
    auto ofTheApps
        = [&] { return Stretches(db).filter(QRegularExpression(QStringLiteral("^(tail|chrome\\.exe)\\|"))); };
    auto lastIs = [&](const QString& stretch) {
        return PollUntil([&] { return ofTheApps().value(ofTheApps().size() - 1) == stretch; }, 20'000);
    };
    const QString inbox = QStringLiteral("tail|Inbox - Mail");
    const QString music = QStringLiteral("chrome.exe|lofi beats - YouTube - Google Chrome");
    const QString forum = QStringLiteral("chrome.exe|r/programming - Reddit - Google Chrome");
    D().Activate(mail);
    ASSERT_TRUE(lastIs(inbox)) << ofTheApps().join(u'\n').toStdString();
    D().Activate(page);
    ASSERT_TRUE(lastIs(music)) << ofTheApps().join(u'\n').toStdString();
    // Another page of the same site continues the stretch; another site opens a new one.
    D().SetTitle(page, QStringLiteral("another mix - YouTube - Google Chrome"));
    D().SetTitle(page, QStringLiteral("r/programming - Reddit - Google Chrome"));
    ASSERT_TRUE(lastIs(forum)) << ofTheApps().join(u'\n').toStdString();
    D().Activate(mail);
    ASSERT_TRUE(lastIs(inbox)) << ofTheApps().join(u'\n').toStdString();
    // The last stretch grows for longer than a poll interval (4 s), in memory only; the quit must store
    // the length it reached.
    QElapsedTimer inFront;
    inFront.start();
    PollUntil([&] { return inFront.elapsed() >= 5'000; }, 6'000);

    D().ChooseFromTrayMenu(program.processId(), 1); // "Quit…", the last item
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));

    // The browser was in front when the program started, so the timeline may open with it.
    QStringList expected { inbox, music, forum, inbox };
    if (ofTheApps().size() == 5) {
        expected.prepend(music);
    }
    EXPECT_EQ(ofTheApps(), expected);
    EXPECT_EQ(Setting(db, QStringLiteral("autostart_defaulted")), QStringLiteral("1"));
    // Flushed at the quit: the last stretch's length is stored (it was still growing in memory).
    AppDatabase check(db);
    const std::optional<qint64> lastLength = check.QueryOne<qint64>(
        QStringLiteral("SELECT duration_sec FROM activity_event WHERE app = 'tail' ORDER BY id DESC LIMIT 1;"),
        SqliteParams(), [](const SqliteStatement& row) { return row.Int64(0); });
    EXPECT_GE(lastLength.value_or(0), 1);
    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();
}

TEST_F(ProgramE2eTest, ASecondCopyMakesTheFirstShowItsWindowAndEndsWithoutALogLine)
{
    QProcess& first = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart());
    EXPECT_TRUE(D().VisibleWindows(first.processId(), QStringLiteral("^Quintavel$")).isEmpty());
    const QString before = D().LogText();

    EXPECT_EQ(D().Run({}, kStartMs), 0);
    EXPECT_TRUE(PollUntil(
        [&] { return !D().VisibleWindows(first.processId(), QStringLiteral("^Quintavel$")).isEmpty(); }, 20'000));
    EXPECT_EQ(D().LogText(), before);
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramE2eTest, AMinimisedStartShowsNoWindowUntilAskedAndClosingKeepsItInTheTray)
{
    QProcess& program = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart());
    ASSERT_TRUE(PollUntil([&] { return D().TrayIcon(program.processId()).has_value(); }, kStartMs));
    EXPECT_TRUE(D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$")).isEmpty());
    // In the tray only, the windows' and the sounds' libraries are not loaded.
    for (const char* library : { "libquintavel_ui.so", "libQt6Quick.so", "libQt6Qml.so", "libQt6Multimedia.so" }) {
        EXPECT_FALSE(Maps(program.processId(), QString::fromLatin1(library))) << library;
    }

    D().ChooseFromTrayMenu(program.processId(), 2); // "Open dashboard"
    QStringList windows;
    ASSERT_TRUE(PollUntil(
        [&] {
            windows = D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$"));
            return !windows.isEmpty();
        },
        20'000));
    EXPECT_TRUE(Maps(program.processId(), QStringLiteral("libquintavel_ui.so")));

    const std::uint32_t first = windows.first().toUInt();
    EXPECT_TRUE(PollUntil([&] { return Desktop::IsFirstSize(D().WindowSize(first)); }, 20'000));
    D().Xdotool({ QStringLiteral("windowsize"), windows.first(), QStringLiteral("900"), QStringLiteral("650") });
    ASSERT_TRUE(PollUntil([&] { return D().WindowSize(first) == QSize(900, 650); }, 20'000));
    // The navigation column as drawn (its texts, the program's mark, the back and forward buttons),
    // once two pictures of it a moment apart agree.
    const auto navigation = [&](std::uint32_t window) {
        const QRect area = D().WindowGeometry(window).value_or(QRect());
        return D().Screenshot(QRect(area.topLeft(), QSize(232, area.height())));
    };
    QImage drawn;
    EXPECT_TRUE(PollUntil(
        [&] {
            const QImage earlier = navigation(first);
            QThread::msleep(300);
            drawn = navigation(first);
            return !drawn.isNull() && drawn == earlier;
        },
        20'000));

    D().CloseWindow(first);
    EXPECT_TRUE(PollUntil(
        [&] { return D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$")).isEmpty(); }, 20'000));
    EXPECT_FALSE(Desktop::WaitForExit(program, 2'000).has_value()) << "closing the window ended the program";
    EXPECT_TRUE(D().TrayIcon(program.processId()).has_value());
    // Past the release of the window's memory, two seconds after it closed (its engine, font engines and
    // library pages).
    QThread::msleep(2'500);

    // Shown again: a new window, at the size the closed one had, drawn as the first was.
    D().ChooseFromTrayMenu(program.processId(), 2);
    ASSERT_TRUE(PollUntil(
        [&] {
            windows = D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$"));
            return !windows.isEmpty();
        },
        20'000));
    EXPECT_TRUE(PollUntil([&] { return D().WindowSize(windows.first().toUInt()) == QSize(900, 650); }, 20'000))
        << D().WindowSize(windows.first().toUInt()).value_or(QSize()).width();
    QImage again;
    EXPECT_TRUE(PollUntil(
        [&] {
            again = navigation(windows.first().toUInt());
            return again == drawn;
        },
        20'000));
    if (again != drawn) {
        drawn.save(QStringLiteral("e2e-reopened-navigation-first.png"));
        again.save(QStringLiteral("e2e-reopened-navigation-again.png"));
    }
    D().CloseWindow(windows.first().toUInt());
    EXPECT_TRUE(PollUntil(
        [&] { return D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$")).isEmpty(); }, 20'000));
    EXPECT_TRUE(D().LogEntries().filter(QStringLiteral("ERROR")).isEmpty()) << D().LogText().toStdString();

    program.terminate(); // SIGTERM quits as a quit does
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

TEST_F(ProgramE2eTest, ASimulationRunsOnTheScratchDatabaseBesideAnOrdinaryCopy)
{
    QProcess& ordinary = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart());
    QProcess& simulation = D().Start({ QStringLiteral("--simulate=5"), QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart(D().ScratchFolder())) << D().LogText(D().ScratchFolder()).toStdString();
    EXPECT_TRUE(D().LogEntries(D().ScratchFolder()).contains(QStringLiteral("INFO started (simulation ×5)")));

    const QString scratch = QDir(D().ScratchFolder()).filePath(QStringLiteral("data.db"));
    // At speed 5 the script's second window comes after 24 real seconds.
    EXPECT_TRUE(PollUntil(
        [&] { return Stretches(scratch).contains(QStringLiteral("chrome.exe|lofi beats - YouTube - Google Chrome")); },
        60'000))
        << Stretches(scratch).join(u'\n').toStdString();
    EXPECT_EQ(Stretches(scratch).value(0), QStringLiteral("Code.exe|Program.cs - Visual Studio Code"));
    simulation.terminate();
    EXPECT_EQ(Desktop::WaitForExit(simulation, kExitMs), std::optional<int>(0));
    EXPECT_EQ(ordinary.state(), QProcess::Running);
    EXPECT_FALSE(Stretches(QDir(D().DataFolder()).filePath(QStringLiteral("data.db")))
                     .contains(QStringLiteral("Code.exe|Program.cs - Visual Studio Code")));
}

TEST_F(ProgramE2eTest, AReplayReproducesTheRecordedTimelineAndQuits)
{
    const QString trace = D().Path(QStringLiteral("trace.jsonl"));
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const qint64 t0 = 1'700'000'000;
    QByteArray text = "{\"Version\":1,\"Zone\":\"Europe/Berlin\"}\r\n";
    const char* windows[] = { R"({"WindowId":1,"ProcessId":11,"App":"mail","Title":"Inbox"})",
        R"({"WindowId":1,"ProcessId":11,"App":"mail","Title":"Inbox"})",
        R"({"WindowId":2,"ProcessId":12,"App":"editor","Title":"notes"})",
        R"({"WindowId":2,"ProcessId":12,"App":"editor","Title":"notes"})" };
    for (int i = 0; i < 4; ++i) {
        text += "{\"Ts\":" + QByteArray::number(t0 + 4 * i) + ",\"Foreground\":" + windows[i]
            + ",\"IdleSec\":0,\"Locked\":false}\r\n";
    }
    file.write(text);
    file.close();

    QProcess& replay = D().Start({ QStringLiteral("--replay"), trace, QStringLiteral("--minimized") });
    EXPECT_EQ(Desktop::WaitForExit(replay, 90'000), std::optional<int>(0));
    EXPECT_TRUE(D().LogEntries(D().ScratchFolder()).contains(QStringLiteral("INFO replay finished after 4 snapshots")))
        << D().LogText(D().ScratchFolder()).toStdString();
    AppDatabase db(QDir(D().ScratchFolder()).filePath(QStringLiteral("data.db")));
    const std::vector<QString> rows
        = db.Query<QString>(QStringLiteral("SELECT start_ts, duration_sec, app FROM activity_event ORDER BY id;"),
            SqliteParams(), [](const SqliteStatement& row) {
                return QStringLiteral("%1 %2 %3").arg(row.Int64(0)).arg(row.Int64(1)).arg(row.Text(2));
            });
    EXPECT_EQ(QStringList(rows.begin(), rows.end()),
        (QStringList { QStringLiteral("%1 8 mail").arg(t0), QStringLiteral("%1 4 editor").arg(t0 + 8) }));
}

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString out; // what standard output holds
    QString err; // what standard error holds
};

TEST_F(ProgramE2eTest, HelpAndArgumentsNotUnderstoodPrintTheOptionsAndStartNothing)
{
    const QString options = QStringLiteral("Options:\n  --minimized");
    const CommandLineCase cases[] = {
        { "--help", { QStringLiteral("--help") }, 0, options, QString() },
        { "-h beside a known option", { QStringLiteral("--minimized"), QStringLiteral("-h") }, 0, options, QString() },
        { "an unknown option", { QStringLiteral("--minimized"), QStringLiteral("--bogus") }, 2, QString(),
            QStringLiteral("quintavel: not understood: --bogus\n\nUsage: quintavel") },
        { "a stray word, even with --help", { QStringLiteral("--help"), QStringLiteral("tray") }, 2, QString(),
            QStringLiteral("quintavel: not understood: tray\n") },
        { "replay without its file", { QStringLiteral("--replay") }, 2, QString(),
            QStringLiteral("quintavel: not understood: --replay (without its trace file)\n") },
    };
    for (const CommandLineCase& c : cases) {
        QProcess program;
        program.setProcessEnvironment(D().Environment());
        program.start(QStringLiteral(QV_PROGRAM), c.arguments);
        ASSERT_TRUE(program.waitForFinished(kExitMs)) << c.name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(program.exitCode(), c.exitCode) << c.name;
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        if (c.out.isEmpty()) {
            EXPECT_TRUE(out.isEmpty()) << c.name << ": " << out.toStdString();
        } else {
            EXPECT_TRUE(out.contains(c.out)) << c.name << ": " << out.toStdString();
        }
        EXPECT_TRUE(err.contains(c.err)) << c.name << ": " << err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(err.contains(options)) << c.name << ": the options follow what was not understood";
        }
    }
    // Nothing written: no autostart entry, no data or scratch folder (and so no log or database).
    EXPECT_FALSE(QFile::exists(D().Path(QStringLiteral("home/.config/autostart/Quintavel.desktop"))));
    EXPECT_FALSE(QFileInfo::exists(D().DataFolder()));
    EXPECT_FALSE(QFileInfo::exists(D().ScratchFolder()));
}

TEST_F(ProgramE2eTest, TheStandAloneAuditWritesItsReportAlsoWhileACopyRuns)
{
    const QString report = QDir(D().DataFolder()).filePath(QStringLiteral("audit.txt"));
    EXPECT_EQ(D().Run({ QStringLiteral("--audit") }, kStartMs), 0);
    EXPECT_TRUE(QFile::exists(report));
    QFile::remove(report);

    QProcess& running = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart());
    const QString db = QDir(D().DataFolder()).filePath(QStringLiteral("data.db"));
    EXPECT_EQ(D().Run({ QStringLiteral("--audit") }, kStartMs), 0);
    QFile audit(report);
    ASSERT_TRUE(audit.open(QIODevice::ReadOnly));
    EXPECT_TRUE(audit.readAll().contains("OK: no inconsistencies found"));
    EXPECT_TRUE(QFile::exists(db));
    EXPECT_TRUE(QDir(D().DataFolder()).entryList({ QStringLiteral("*.damaged-*") }).isEmpty());
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_TRUE(D().VisibleWindows(running.processId(), QStringLiteral(".+")).isEmpty()) << "the audit showed nothing";
}

TEST_F(ProgramE2eTest, InjectedFailuresAreLoggedAndTheProgramKeepsRunning)
{
    QProcess& program = D().Start({ QStringLiteral("--minimized") }, { QStringLiteral("QNTV_SMOKE=1") });
    ASSERT_TRUE(WaitForStart());
    const QStringList expected { QStringLiteral("ERROR foreground hook refused, watching by polling only: "),
        QStringLiteral("ERROR error on the UI thread, app kept running: std::logic_error: SMOKE posted job"),
        QStringLiteral("ERROR sample handler failed: std::logic_error: SMOKE monitor"),
        QStringLiteral("ERROR error on the UI thread, app kept running: std::logic_error: SMOKE timer") };
    EXPECT_TRUE(PollUntil(
        [&] {
            const QStringList entries = D().LogEntries();
            for (const QString& line : expected) {
                if (entries.filter(line).isEmpty()) {
                    return false;
                }
            }
            return entries.filter(expected[2]).size() == 2;
        },
        kStartMs))
        << D().LogText().toStdString();
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ProgramE2eTest, ADamagedDatabaseIsSetAsideWithOneLineAndAToast)
{
    QDir().mkpath(D().DataFolder());
    QFile damaged(QDir(D().DataFolder()).filePath(QStringLiteral("data.db")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(16384, 'x'));
    damaged.close();

    QProcess& program = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart());
    EXPECT_EQ(D().LogEntries()
                  .filter(QStringLiteral("INFO data file was damaged; started fresh and kept the old file at "))
                  .size(),
        1);
    EXPECT_TRUE(PollUntil(
        [&] {
            // The toast, the one window of a run started minimised.
            return !D().VisibleWindows(program.processId(), QStringLiteral("^Quintavel$")).isEmpty();
        },
        20'000));
    EXPECT_EQ(QDir(D().DataFolder()).entryList({ QStringLiteral("data.db.damaged-*") }).size(), 1);
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
    AppDatabase db(QDir(D().DataFolder()).filePath(QStringLiteral("data.db")));
    EXPECT_GT(db.QueryOne<qint64>(QStringLiteral("SELECT COUNT(*) FROM guard_group;"), SqliteParams(),
                    [](const SqliteStatement& row) { return row.Int64(0); })
                  .value_or(0),
        0)
        << "the fresh file has its starter rules";
}

TEST_F(ProgramE2eTest, TheManualBlockShortcutAsksAndThenCoversTheScreenWhateverHasTheFocus)
{
    {
        QDir().mkpath(D().DataFolder());
        AppDatabase db(QDir(D().DataFolder()).filePath(QStringLiteral("data.db")));
        db.Initialize();
        db.SetSetting(QStringLiteral("manual_block_config"),
            QStringLiteral(R"({"showTodos":true,"showGoals":true,"showQuote":true,"blockMinutes":1,)"
                           R"("sentenceEnabled":false,"keyboardShortcut":"Ctrl+Shift+B"})"));
    }
    QProcess& program = D().Start({ QStringLiteral("--minimized") });
    ASSERT_TRUE(WaitForStart());
    // Another program's window has the focus; the shortcut still reaches the program.
    QProcess& helper = D().StartHelper(QStringLiteral("sleep"), { QStringLiteral("600") });
    const std::uint32_t other = D().MakeWindow(helper.processId(), QStringLiteral("Editor"));
    D().Activate(other);

    D().Xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+shift+b") });
    ASSERT_TRUE(PollUntil(
        [&] { return !D().VisibleWindows(program.processId(), QStringLiteral("^Block everything now\\?$")).isEmpty(); },
        20'000))
        << D().LogText().toStdString();
    // "Cancel" has the focus: Tab moves to "Block 1 min", space presses it.
    D().Xdotool({ QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space") });
    std::optional<QSize> covered;
    ASSERT_TRUE(PollUntil(
        [&] {
            for (const QString& id : D().VisibleWindows(program.processId(), QStringLiteral(".*"))) {
                const std::optional<QSize> size = D().WindowSize(id.toUInt());
                if (size && size->width() >= 1280 && size->height() >= 800) {
                    covered = size;
                    return true;
                }
            }
            return false;
        },
        20'000))
        << D().LogText().toStdString();
    EXPECT_EQ(*covered, QSize(1280, 800));
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    EXPECT_EQ(Desktop::WaitForExit(program, kExitMs), std::optional<int>(0));
}

} // namespace
