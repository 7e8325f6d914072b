// The program's resident memory and its time from process start to the tray icon, beside a bare Qt
// Widgets tray program and a bare Qt Quick window measured in the same run, on one private desktop
// (Xvfb, openbox, trayer), with a year of stored use in the program's database.
//
// Figures (medians of the rounds): resident memory in the tray with the main window never shown, with
// it shown on the page it opens on (home), then on its heaviest page (Computer usage with the four-week
// trend, chosen in the window's navigation), and 5 s after closing it; the start-to-tray time; and the
// database's quick check, which the program's start includes. Run the release build:
// build/rel/bench/startup/startup_bench [rounds]
// [--before <program>]; with --before, another build of the program (an earlier version, say) is measured
// in the same rounds and shown beside it; with --smaps <folder>, the memory maps (/proc/<pid>/smaps) at each
// reading are kept there, named by program, round and state, for a breakdown by mapping.

#include "Desktop.h"
#include "YearOfUse.h"
#include "storage/SqliteConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kSettleMs = 3000; // after a change, before reading the resident memory
constexpr int kAfterCloseMs = 5000;

// A line of /proc/<pid>/status in MiB: "VmRSS" (all resident memory), "RssAnon" (the heap, stacks and
// other private memory) or "RssFile" (the pages of the program, its libraries and fonts read from files).
double StatusMiB(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + ':'))) {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

double ResidentMiB(qint64 pid)
{
    return StatusMiB(pid, "VmRSS");
}

// The proportional set size in MiB: each page shared with other processes counted by its share. Library
// pages that other programs on the machine map too cannot be paged out by the program, so its resident
// figure after closing the window varies with what else runs; this one shows how much of it is shared
// (it varies too, with the number of sharers), and the "anon" part is what the program holds itself.
double ProportionalMiB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:")) {
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return -1;
}

// "41.2 MiB (anon 20.1, file 19.8, pss 35.0)" for the rounds' lines.
QString Breakdown(qint64 pid)
{
    return QStringLiteral("%1 MiB (anon %2, file %3, pss %4)")
        .arg(ResidentMiB(pid), 0, 'f', 1)
        .arg(StatusMiB(pid, "RssAnon"), 0, 'f', 1)
        .arg(StatusMiB(pid, "RssFile"), 0, 'f', 1)
        .arg(ProportionalMiB(pid), 0, 'f', 1);
}

// Where the memory maps of each reading go; empty for nowhere.
QString g_smapsFolder;

void KeepSmaps(qint64 pid, const QString& name)
{
    if (g_smapsFolder.isEmpty()) {
        return;
    }
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    QFile copy(QDir(g_smapsFolder).filePath(name + QStringLiteral(".smaps")));
    if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        copy.write(smaps.readAll());
    }
}

void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    PollUntil([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double QuickCheckMs(const QString& dbPath)
{
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        SqliteConnection connection(dbPath, std::chrono::milliseconds(1000));
        QElapsedTimer timer;
        timer.start();
        connection.Exec(QStringLiteral("PRAGMA quick_check;"));
        runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Median(runs);
}

struct Round {
    double StartMs = -1;
    double TrayMiB = -1;
    double WindowMiB = -1;
    double UsagePageMiB = -1;
    double AfterCloseMiB = -1;
    QString Detail; // the resident memory's make-up at each reading
};

void Stop(QProcess& process)
{
    process.terminate();
    if (!process.waitForFinished(20'000)) {
        process.kill();
        process.waitForFinished(5'000);
    }
}

Round BareTray(Desktop& desktop, int number)
{
    Round round;
    QElapsedTimer timer;
    timer.start();
    QProcess& process = desktop.StartHelper(QStringLiteral(QV_BARE_TRAY), {});
    if (PollUntil([&] { return desktop.TrayIcon(process.processId()).has_value(); }, 30'000)) {
        round.StartMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    Wait(kSettleMs);
    round.TrayMiB = ResidentMiB(process.processId());
    round.Detail = Breakdown(process.processId());
    KeepSmaps(process.processId(), QStringLiteral("bare-tray-%1").arg(number));
    Stop(process);
    return round;
}

Round BareQuick(Desktop& desktop, int number)
{
    Round round;
    QElapsedTimer timer;
    timer.start();
    QProcess& process = desktop.StartHelper(QStringLiteral(QV_BARE_QUICK), {});
    if (PollUntil(
            [&] { return !desktop.VisibleWindows(process.processId(), QStringLiteral("^bare quick$")).isEmpty(); },
            30'000)) {
        round.StartMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    Wait(kSettleMs);
    round.WindowMiB = ResidentMiB(process.processId());
    round.Detail = Breakdown(process.processId());
    KeepSmaps(process.processId(), QStringLiteral("bare-quick-%1").arg(number));
    Stop(process);
    return round;
}

QString LastPage(const QString& dbPath)
{
    QString page;
    try {
        SqliteConnection connection(dbPath, std::chrono::milliseconds(1000));
        connection.Run(QStringLiteral("SELECT value FROM setting WHERE key = 'last_page';"), SqliteParams(),
            [&](const SqliteStatement& row) { page = row.Text(0); });
    } catch (...) {
        return {};
    }
    return page;
}

// "Computer usage" in the main window's navigation (the second page under the app mark and the history
// buttons); true once the window has stored it as the page shown.
bool ShowUsagePage(Desktop& desktop, const QString& window)
{
    const QString db = QDir(desktop.DataFolder()).filePath(QStringLiteral("data.db"));
    // The window's first frame, before which a click finds no list.
    Wait(1000);
    desktop.ClickAt(window, 89, 218);
    if (PollUntil([&] { return LastPage(db) == QLatin1String("usage"); }, 10'000)) {
        return true;
    }
    const std::optional<QRect> geometry = desktop.WindowGeometry(window.toUInt());
    std::fprintf(stderr, "the usage page did not show (last page \"%s\", window %dx%d)\n", qPrintable(LastPage(db)),
        geometry ? geometry->width() : 0, geometry ? geometry->height() : 0);
    if (!g_smapsFolder.isEmpty() && geometry) {
        desktop.Screenshot(*geometry).save(QDir(g_smapsFolder).filePath(QStringLiteral("usage-not-shown.png")));
    }
    return false;
}

Round Program(Desktop& desktop, const QString& program, const QString& name)
{
    Round round;
    QElapsedTimer timer;
    timer.start();
    QProcess& process = desktop.StartHelper(program, { QStringLiteral("--minimized") });
    const qint64 pid = process.processId();
    if (PollUntil([&] { return desktop.TrayIcon(pid).has_value(); }, 30'000)) {
        round.StartMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    Wait(kSettleMs);
    round.TrayMiB = ResidentMiB(pid);
    round.Detail = QStringLiteral("tray ") + Breakdown(pid);
    KeepSmaps(pid, name + QStringLiteral("-tray"));

    desktop.ChooseFromTrayMenu(pid, 2); // "Open dashboard"
    QStringList windows;
    PollUntil(
        [&] {
            windows = desktop.VisibleWindows(pid, QStringLiteral("^Quintavel$"));
            return !windows.isEmpty();
        },
        30'000);
    Wait(kSettleMs);
    round.WindowMiB = ResidentMiB(pid);
    round.Detail += QStringLiteral(", window ") + Breakdown(pid);
    KeepSmaps(pid, name + QStringLiteral("-window"));

    if (!windows.isEmpty() && ShowUsagePage(desktop, windows.first())) {
        Wait(kSettleMs);
        round.UsagePageMiB = ResidentMiB(pid);
        round.Detail += QStringLiteral(", usage page ") + Breakdown(pid);
        KeepSmaps(pid, name + QStringLiteral("-usage"));
    }

    if (!windows.isEmpty()) {
        desktop.CloseWindow(windows.first().toUInt());
        PollUntil([&] { return desktop.VisibleWindows(pid, QStringLiteral("^Quintavel$")).isEmpty(); }, 30'000);
    }
    Wait(kAfterCloseMs);
    round.AfterCloseMiB = ResidentMiB(pid);
    round.Detail += QStringLiteral(", after close ") + Breakdown(pid);
    KeepSmaps(pid, name + QStringLiteral("-after-close"));
    Stop(process);
    return round;
}

struct Figures {
    std::vector<double> Start, Tray, Window, Usage, After;

    void Add(const Round& round)
    {
        Start.push_back(round.StartMs);
        Tray.push_back(round.TrayMiB);
        Window.push_back(round.WindowMiB);
        Usage.push_back(round.UsagePageMiB);
        After.push_back(round.AfterCloseMiB);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int rounds = args.size() > 1 && args.at(1).toInt() > 0 ? args.at(1).toInt() : 3;
    const qsizetype beforeAt = args.indexOf(QStringLiteral("--before"));
    const QString before = beforeAt > 0 && beforeAt + 1 < args.size() ? args.at(beforeAt + 1) : QString();
    const qsizetype smapsAt = args.indexOf(QStringLiteral("--smaps"));
    if (smapsAt > 0 && smapsAt + 1 < args.size()) {
        g_smapsFolder = args.at(smapsAt + 1);
        QDir().mkpath(g_smapsFolder);
    }
    Desktop desktop;
    if (!desktop.Failure().isEmpty()) {
        std::fprintf(stderr, "desktop: %s\n", qPrintable(desktop.Failure()));
        return 1;
    }
    const QString db = QDir(desktop.DataFolder()).filePath(QStringLiteral("data.db"));
    qv::bench::WriteYear(db);
    const double quickCheck = QuickCheckMs(db);
    std::printf("database: %s, %.1f MiB, quick check %.1f ms\n", qPrintable(db),
        static_cast<double>(QFileInfo(db).size()) / (1024.0 * 1024.0), quickCheck);

    std::vector<double> bareStart, bareTray, quickStart, quickWindow;
    Figures program;
    Figures earlier;
    for (int i = 0; i < rounds; ++i) {
        const Round b = BareTray(desktop, i + 1);
        const Round q = BareQuick(desktop, i + 1);
        const Round p = Program(desktop, QStringLiteral(QV_PROGRAM), QStringLiteral("program-%1").arg(i + 1));
        std::printf("round %d: bare tray %.0f ms %.1f MiB | bare quick %.0f ms %.1f MiB | program %.0f ms, tray %.1f "
                    "MiB, window %.1f MiB, usage page %.1f MiB, after close %.1f MiB\n",
            i + 1, b.StartMs, b.TrayMiB, q.StartMs, q.WindowMiB, p.StartMs, p.TrayMiB, p.WindowMiB, p.UsagePageMiB,
            p.AfterCloseMiB);
        std::printf("  bare tray %s | bare quick %s\n  program %s\n", qPrintable(b.Detail), qPrintable(q.Detail),
            qPrintable(p.Detail));
        if (!before.isEmpty()) {
            const Round e = Program(desktop, before, QStringLiteral("before-%1").arg(i + 1));
            std::printf("  before: %.0f ms, tray %.1f MiB, window %.1f MiB, usage page %.1f MiB, after close %.1f "
                        "MiB\n  before %s\n",
                e.StartMs, e.TrayMiB, e.WindowMiB, e.UsagePageMiB, e.AfterCloseMiB, qPrintable(e.Detail));
            earlier.Add(e);
        }
        std::fflush(stdout);
        bareStart.push_back(b.StartMs);
        bareTray.push_back(b.TrayMiB);
        quickStart.push_back(q.StartMs);
        quickWindow.push_back(q.WindowMiB);
        program.Add(p);
    }
    const double mBareStart = Median(bareStart), mBareTray = Median(bareTray), mQuick = Median(quickWindow);
    const double mStart = Median(program.Start), mTray = Median(program.Tray), mWindow = Median(program.Window),
                 mUsage = Median(program.Usage), mAfter = Median(program.After);
    // The start's comparison: a bare tray that also reads the whole file once.
    const double startBase = mBareStart + quickCheck;
    auto was = [&](const std::vector<double>& values, const char* unit) {
        return before.isEmpty()
            ? QString()
            : QStringLiteral("(before: %1 %2)").arg(Median(values), 0, 'f', 1).arg(QLatin1String(unit));
    };
    std::printf("\nmedians of %d rounds\n", rounds);
    // The comparison is the goal's limit, worked out from the figures of this run; the ratio is to the
    // goal's base (the bare program, the tray figure, the limit itself for a fixed one).
    std::printf("%-44s %10s %12s %8s %s\n", "figure", "program", "comparison", "ratio", "goal");
    std::printf("%-44s %8.1f M %10.1f M %8.2f %s %s\n", "resident, tray, window never shown", mTray, 1.3 * mBareTray,
        mTray / mBareTray, "<= 1.30 x bare tray", qPrintable(was(earlier.Tray, "M")));
    std::printf("%-44s %8.1f M %10.1f M %8.2f %s %s\n", "resident, main window shown (home)", mWindow, mQuick,
        mWindow / mQuick, "(beside a bare Quick window)", qPrintable(was(earlier.Window, "M")));
    std::printf("%-44s %8.1f M %10.1f M %8.2f %s %s\n", "resident, window on Computer usage", mUsage, 70.0,
        mUsage / 70.0, "<= 70 MiB", qPrintable(was(earlier.Usage, "M")));
    std::printf("%-44s %8.1f M %10.1f M %8.2f %s %s\n", "resident, 5 s after closing the window", mAfter, 1.3 * mTray,
        mAfter / mTray, "<= 1.30 x tray figure", qPrintable(was(earlier.After, "M")));
    std::printf("%-44s %8.0f ms %9.0f ms %8.2f %s %s\n", "start to tray icon", mStart, 1.5 * startBase,
        mStart / startBase, "<= 1.5 x (bare tray start + quick check)", qPrintable(was(earlier.Start, "ms")));
    std::printf("(bare tray start %.0f ms, bare Quick window start %.0f ms, quick check %.1f ms)\n", mBareStart,
        Median(quickStart), quickCheck);
    return 0;
}
