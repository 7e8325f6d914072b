// The program's CPU while it sits in the tray with nothing on screen, beside a process that only takes the
// X11 probe's sample every 4 seconds (probe_every), both running at the same time on one private desktop
// (Xvfb, openbox, trayer), so that the machine's load weighs on both alike. The program has a year of
// stored use and 20 rules of 10 members each; the window in front belongs to another process and changes
// its title as a browser or a player does.
//
// Each process's CPU is the sum of its threads' time on the CPU (/proc/<pid>/task/<tid>/schedstat, in
// nanoseconds), read every second so that a thread that ends on the way still counts; its wakeups are the
// threads' voluntary context switches. Per thread, the figures show where the time and the wakeups go.
//
// Two spans are measured one after the other: the title unchanged, then changing every 3 seconds (each
// change makes the foreground hook ask for a sample at once).
//
// Run the release build: build/rel/bench/startup/tray_cpu_bench [seconds a span] [--before <program>]; with
// --before, another build of the program (an earlier version, say) runs beside them with a copy of the
// same data in a home of its own; with --attach <tool> <argument>... (the last option), the tool (strace, perf)
// runs on the program during each measured span, every argument "%p" replaced by the program's process id
// and "%t" by the span's seconds between title changes (0 when unchanged).

#include "../BenchRules.h"
#include "Desktop.h"
#include "YearOfUse.h"
#include "guard/GuardGroup.h"
#include "storage/GuardStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <map>
#include <memory>

using namespace qv;
using namespace qv::e2e;

namespace {

constexpr int kSettleMs = 8000; // after the tray icon shows: the first samples, the memory's release
constexpr int kTitleEveryMs = 3000;

struct ThreadFigures {
    QString Name;
    double CpuMs = 0;
    qint64 Wakeups = 0;
};

// The threads of a process, with their CPU and wakeups so far; a thread that ended keeps its last reading.
class ProcessWatch {
public:
    explicit ProcessWatch(qint64 pid)
        : m_pid(pid)
    {
    }

    void Read()
    {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(m_pid));
        for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
            QFile status(tasks.filePath(tid + QStringLiteral("/status")));
            QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
            if (!schedstat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly)) {
                continue;
            }
            ThreadFigures& figures = m_threads[tid.toLongLong()];
            figures.CpuMs = schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:")) {
                    figures.Wakeups = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
                }
            }
            if (figures.Name.isEmpty() && comm.open(QIODevice::ReadOnly)) {
                figures.Name = QString::fromUtf8(comm.readAll().trimmed());
            }
        }
    }

    const std::map<qint64, ThreadFigures>& Threads() const { return m_threads; }

    double CpuMs() const
    {
        double sum = 0;
        for (const auto& [tid, figures] : m_threads) {
            sum += figures.CpuMs;
        }
        return sum;
    }

private:
    qint64 m_pid;
    std::map<qint64, ThreadFigures> m_threads;
};

// What a process spent between two readings, per thread.
struct Spent {
    double CpuMs = 0;
    qint64 Wakeups = 0;
    std::map<qint64, ThreadFigures> Threads;
};

Spent Between(const ProcessWatch& before, const ProcessWatch& after)
{
    Spent spent;
    for (const auto& [tid, figures] : after.Threads()) {
        ThreadFigures delta = figures;
        if (const auto found = before.Threads().find(tid); found != before.Threads().end()) {
            delta.CpuMs -= found->second.CpuMs;
            delta.Wakeups -= found->second.Wakeups;
        }
        spent.CpuMs += delta.CpuMs;
        spent.Wakeups += delta.Wakeups;
        spent.Threads[tid] = delta;
    }
    return spent;
}

void PrintThreads(const char* who, const Spent& spent, double seconds)
{
    std::printf("  %s: %.1f ms CPU (%.2f ms per 4 s), %.2f wakeups a second\n", who, spent.CpuMs,
        spent.CpuMs * 4.0 / seconds, static_cast<double>(spent.Wakeups) / seconds);
    for (const auto& [tid, figures] : spent.Threads) {
        if (figures.CpuMs < 0.05 && figures.Wakeups == 0) {
            continue;
        }
        std::printf("    %-16s %7lld %8.1f ms %8.2f wakeups/s\n", qPrintable(figures.Name), static_cast<long long>(tid),
            figures.CpuMs, static_cast<double>(figures.Wakeups) / seconds);
    }
}

// 20 rules that warn after 20 to 39 minutes of their members, none of which claims the window in front.
void SaveRules(const QString& dbPath)
{
    AppDatabase database(dbPath);
    database.Initialize();
    GuardStore guards(database);
    for (int rule = 0; rule < 20; ++rule) {
        GuardGroup group;
        group.Name = QStringLiteral("Rule ") + QString::number(rule);
        group.SortOrder = rule;
        group.Members = ::bench::MembersOfRule(rule);
        group.Config.WarnEnabled = true;
        group.Config.SetWarnAfterMin(20 + rule);
        group.Config.SetWarnRepeatMin(10);
        group.Config.WarnStyle = WarnStyle::Toast;
        guards.SaveGroup(group);
    }
}

QProcessEnvironment OwnHome(const Desktop& desktop, const QString& root)
{
    QProcessEnvironment env = desktop.Environment();
    for (const char* folder : { "home/.config", "home/.local/share/Quintavel", "home/.cache", "runtime" }) {
        QDir().mkpath(QDir(root).filePath(QString::fromLatin1(folder)));
    }
    QFile::setPermissions(
        QDir(root).filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), QDir(root).filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(root).filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(root).filePath(QStringLiteral("home/.local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(root).filePath(QStringLiteral("home/.cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(root).filePath(QStringLiteral("runtime")));
    return env;
}

QString LoadNow()
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    return loadavg.open(QIODevice::ReadOnly) ? QString::fromLatin1(loadavg.readAll().trimmed()) : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int seconds = args.size() > 1 && args.at(1).toInt() > 0 ? args.at(1).toInt() : 120;
    const qsizetype beforeAt = args.indexOf(QStringLiteral("--before"));
    const QString before = beforeAt > 0 && beforeAt + 1 < args.size() ? args.at(beforeAt + 1) : QString();

    const qsizetype attachAt = args.indexOf(QStringLiteral("--attach"));
    const QStringList attach = attachAt > 0 ? args.mid(attachAt + 1) : QStringList();

    Desktop desktop;
    if (!desktop.Failure().isEmpty()) {
        std::fprintf(stderr, "desktop: %s\n", qPrintable(desktop.Failure()));
        return 1;
    }
    const QString db = QDir(desktop.DataFolder()).filePath(QStringLiteral("data.db"));
    QDir().mkpath(desktop.DataFolder());
    qv::bench::WriteYear(db);
    SaveRules(db);

    // The window in front, owned by a process that only lives.
    QProcess& owner = desktop.StartHelper(QStringLiteral("sleep"), { QStringLiteral("100000") });
    const std::uint32_t window = desktop.MakeWindow(owner.processId(), QStringLiteral("Page 0 - Site - Player"));
    desktop.Activate(window);

    QProcess& program = desktop.Start({ QStringLiteral("--minimized") });
    if (!PollUntil([&] { return desktop.TrayIcon(program.processId()).has_value(); }, 60'000)) {
        std::fprintf(stderr, "the program's tray icon did not show\n");
        return 1;
    }
    std::unique_ptr<QProcess> earlier;
    if (!before.isEmpty()) {
        const QString root = desktop.Path(QStringLiteral("before"));
        const QProcessEnvironment env = OwnHome(desktop, root);
        QFile::copy(db, QDir(root).filePath(QStringLiteral("home/.local/share/Quintavel/data.db")));
        earlier = std::make_unique<QProcess>();
        earlier->setProcessEnvironment(env);
        earlier->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        earlier->setStandardOutputFile(QProcess::nullDevice());
        earlier->start(before, { QStringLiteral("--minimized") });
        if (!PollUntil([&] { return desktop.TrayIcon(earlier->processId()).has_value(); }, 60'000)) {
            std::fprintf(stderr, "the earlier program's tray icon did not show\n");
            return 1;
        }
    }
    QProcess& probe = desktop.StartHelper(QStringLiteral(QV_PROBE_EVERY), {});
    desktop.Activate(window);

    int title = 0;
    QElapsedTimer clock;
    clock.start();
    // Runs for ms, changing the title every titleEveryMs (never when 0) and calling everySecond (when
    // given) about once a second.
    auto runFor = [&](int ms, int titleEveryMs, const std::function<void()>& everySecond) {
        const qint64 end = clock.elapsed() + ms;
        qint64 nextTitle = titleEveryMs > 0 ? clock.elapsed() + titleEveryMs : end + 1;
        while (clock.elapsed() < end) {
            const qint64 now = clock.elapsed();
            if (now >= nextTitle) {
                desktop.SetTitle(window, QStringLiteral("Page %1 - Site - Player").arg(++title));
                nextTitle += titleEveryMs;
            }
            if (everySecond) {
                everySecond();
            }
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>({ 1000, end - now, nextTitle - now }) + 1));
        }
    };
    runFor(kSettleMs, 0, {});

    struct Phase {
        const char* What;
        int TitleEveryMs;
    };
    std::printf("load at the start: %s\n", qPrintable(LoadNow()));
    for (const Phase& phase :
        { Phase { "the title unchanged", 0 }, Phase { "the title changing every 3 s", kTitleEveryMs } }) {
        ProcessWatch programWatch(program.processId());
        ProcessWatch probeWatch(probe.processId());
        std::unique_ptr<ProcessWatch> earlierWatch
            = earlier ? std::make_unique<ProcessWatch>(earlier->processId()) : nullptr;
        auto readAll = [&] {
            programWatch.Read();
            probeWatch.Read();
            if (earlierWatch) {
                earlierWatch->Read();
            }
        };
        readAll();
        const ProcessWatch programStart = programWatch;
        const ProcessWatch probeStart = probeWatch;
        const ProcessWatch earlierStart = earlierWatch ? *earlierWatch : ProcessWatch(0);
        QProcess tool;
        if (!attach.isEmpty()) {
            QStringList toolArgs = attach.mid(1);
            toolArgs.replaceInStrings(QStringLiteral("%p"), QString::number(program.processId()));
            toolArgs.replaceInStrings(QStringLiteral("%t"), QString::number(phase.TitleEveryMs / 1000));
            tool.setProcessChannelMode(QProcess::ForwardedChannels);
            tool.start(attach.first(), toolArgs);
        }
        QElapsedTimer measured;
        measured.start();
        runFor(seconds * 1000, phase.TitleEveryMs, readAll);
        readAll();
        const double elapsed = static_cast<double>(measured.elapsed()) / 1000.0;
        if (tool.state() != QProcess::NotRunning) {
            tool.terminate(); // SIGTERM: strace and perf write their summaries
            tool.waitForFinished(30'000);
        }

        const Spent p = Between(programStart, programWatch);
        const Spent r = Between(probeStart, probeWatch);
        std::printf("\n%.0f s in the tray, %s; load %s at the end\n", elapsed, phase.What, qPrintable(LoadNow()));
        PrintThreads("program", p, elapsed);
        if (earlierWatch) {
            PrintThreads("before", Between(earlierStart, *earlierWatch), elapsed);
        }
        PrintThreads("probe every 4 s", r, elapsed);
        std::printf("%-44s %10s %12s %8s %s\n", "figure", "program", "comparison", "ratio", "goal");
        std::printf("%-44s %7.2f ms %9.2f ms %8.2f %s\n", "CPU per 4 s in the tray", p.CpuMs * 4.0 / elapsed,
            r.CpuMs * 4.0 / elapsed, p.CpuMs / r.CpuMs, "<= 1.5 x probe every 4 s");
        if (earlierWatch) {
            const Spent e = Between(earlierStart, *earlierWatch);
            std::printf("%-44s %7.2f ms %9.2f ms %8.2f\n", "before: CPU per 4 s in the tray", e.CpuMs * 4.0 / elapsed,
                r.CpuMs * 4.0 / elapsed, e.CpuMs / r.CpuMs);
            std::printf("%-44s %7.2f /s %9.2f /s %8.2f /s\n", "wakeups a second (program, probe, before)",
                static_cast<double>(p.Wakeups) / elapsed, static_cast<double>(r.Wakeups) / elapsed,
                static_cast<double>(e.Wakeups) / elapsed);
        } else {
            std::printf("%-44s %7.2f /s %9.2f /s\n", "wakeups a second (program, probe)",
                static_cast<double>(p.Wakeups) / elapsed, static_cast<double>(r.Wakeups) / elapsed);
        }
        std::fflush(stdout);
    }
    if (earlier) {
        earlier->terminate();
        earlier->waitForFinished(20'000);
    }
    return 0;
}
