// The full-screen prompt on a real X server: how long from the decision to show it (ShowPrompt) until
// its window and every mirror are exposed and have drawn a first frame, beside plain Qt Quick windows
// shown on the same monitors; and the resident memory before any prompt, while a prompt with its
// picture is up, and five seconds after it closed.
//
// It starts its own private desktop (three monitors of different sizes on Xorg with the dummy driver,
// or with --one a single monitor), runs the measurement there in a copy of itself, and prints one line
// per figure.

#include "Desktop.h"
#include "common/HeapSettings.h"
#include "common/SystemClock.h"
#include "services/BlockScreenPictures.h"
#include "services/IAppSettingsService.h"
#include "services/IEmergencyBypassService.h"
#include "services/IWindowService.h"
#include "services/UiDispatcher.h"
#include "storage/AppDatabase.h"
#include "storage/FocusContent.h"
#include "viewmodels/FocusPanelViewModel.h"
#include "viewmodels/LimitPromptViewModel.h"
#include "windows/GuardPromptWindow.h"
#include "windows/QmlEngineHost.h"
#include "windows/QmlModule.h"
#include "windows/WindowService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

namespace qv {
namespace {

// The settings a prompt reads: the block screen's defaults (picture, quote, lists).
class DefaultSettings final : public IAppSettingsService {
public:
    int IdleThresholdSec() override { return 120; }
    void SetIdleThresholdSec(int) override { }
    bool EmergencyBypassEnabled() override { return true; }
    void SetEmergencyBypassEnabled(bool) override { }
    int EmergencyBypassMax() override { return 1; }
    void SetEmergencyBypassMax(int) override { }
    int PauseLengthMinutes() override { return 15; }
    void SetPauseLengthMinutes(int) override { }
    bool SettingsLocked() override { return false; }
    void SetSettingsLocked(bool) override { }
    ContinuousUseConfig ContinuousUse() override { return {}; }
    void SetContinuousUse(const ContinuousUseConfig&) override { }
    DailyUsageTargetConfig DailyUsageTarget() override { return {}; }
    void SetDailyUsageTarget(const DailyUsageTargetConfig&) override { }
    AlarmList Alarms() override { return {}; }
    void SetAlarms(const AlarmList&) override { }
    BlockScreenConfig BlockScreen() override { return {}; }
    void SetBlockScreen(const BlockScreenConfig&) override { }
    ManualBlockConfig ManualBlock() override { return {}; }
    void SetManualBlock(const ManualBlockConfig&) override { }
    ExclusionList Exclusions() override { return {}; }
    void SetExclusions(const ExclusionList&) override { }
    void SetLastPage(const QString&) override { }
    void ApplyRuntime() override { }
};

class NoBypass final : public IEmergencyBypassService {
public:
    int Remaining() override { return 1; }
    bool CanBypass() override { return true; }
    bool TryConsume() override { return true; }
};

class NoDialogs final : public IWindowService {
public:
    bool ShowPrompt(std::shared_ptr<IGuardPrompt>) override { return false; }
    void ConfirmLoosen(const QString&, const QString&, std::function<void(bool)> done) override { done(false); }
    void ConfirmBlock(int, std::function<void(bool)> done) override { done(false); }
    void Confirm(const QString&, const QString&, const QString&, std::function<void(bool)> done) override
    {
        done(false);
    }
    void SupportPrompt(std::function<void(SupportPromptAnswer)> done) override
    {
        done(SupportPromptAnswer::RemindLater);
    }
};

// Resident memory in MiB, from /proc.
double ResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

// Runs the event loop until `done` holds or `ms` have passed; false on the time running out.
bool Await(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Idle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct Times {
    double Built = 0; // the windows made and shown (the call returned)
    double Exposed = 0; // every window exposed (mapped and viewable)
    double Drawn = 0; // every window has swapped a first frame
};

// Waits for `windows` to be exposed and drawn, timing both from `clock`'s start.
bool Follow(const std::vector<QQuickWindow*>& windows, const QElapsedTimer& clock, Times& times)
{
    auto drawn = std::make_shared<std::vector<bool>>(windows.size(), false);
    std::vector<QMetaObject::Connection> links;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        links.push_back(
            QObject::connect(windows[i], &QQuickWindow::frameSwapped, windows[i], [drawn, i] { (*drawn)[i] = true; }));
    }
    const bool exposed = Await(
        [&] { return std::all_of(windows.begin(), windows.end(), [](QQuickWindow* w) { return w->isExposed(); }); });
    times.Exposed = clock.nsecsElapsed() / 1e6;
    const bool swapped = Await([&] { return std::all_of(drawn->begin(), drawn->end(), [](bool d) { return d; }); });
    times.Drawn = clock.nsecsElapsed() / 1e6;
    for (const auto& link : links) {
        QObject::disconnect(link);
    }
    return exposed && swapped;
}

std::vector<QQuickWindow*> PromptWindows()
{
    std::vector<QQuickWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* prompt = qobject_cast<GuardPromptWindow*>(window); prompt != nullptr && prompt->isVisible()) {
            windows.push_back(prompt);
        }
    }
    return windows;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void Report(const char* what, const std::vector<Times>& runs)
{
    std::vector<double> built;
    std::vector<double> exposed;
    std::vector<double> drawn;
    for (const Times& t : runs) {
        built.push_back(t.Built);
        exposed.push_back(t.Exposed);
        drawn.push_back(t.Drawn);
    }
    std::printf("%-44s built median %6.1f ms | exposed median %7.1f ms max %7.1f | drawn median %7.1f ms max %7.1f "
                "(%zu runs)\n",
        what, Median(built), Median(exposed), *std::max_element(exposed.begin(), exposed.end()), Median(drawn),
        *std::max_element(drawn.begin(), drawn.end()), runs.size());
}

int Run()
{
    const int monitors = static_cast<int>(QGuiApplication::screens().size());
    std::printf("platform %s, %d monitor(s):", qPrintable(QGuiApplication::platformName()), monitors);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        std::printf(" %dx%d+%d+%d", g.width(), g.height(), g.x(), g.y());
    }
    std::printf("\n");

    QTemporaryDir folder;
    AppDatabase database(folder.filePath(QStringLiteral("bench.db")));
    database.Initialize();
    FocusContent content(database);
    BlockScreenPictures pictures;
    DefaultSettings settings;
    NoBypass bypass;
    SystemClock clock;
    UiDispatcher dispatcher;
    NoDialogs dialogs;
    auto engine = std::make_unique<QQmlEngine>();
    QmlModule::Prepare(*engine);
    // Memory given back after the last prompt closed, as in the program.
    // Windows made ahead are kept for kKeepPreparedMs after the last call to prepare them.
    constexpr int kKeepPreparedMs = 2000;
    auto windows = std::make_unique<WindowService>([&]() -> QQmlEngine& { return *engine; }, dispatcher, dialogs,
        [&engine] { QmlEngineHost::ReleaseMemory(engine.get()); }, kKeepPreparedMs);
    const double before = ResidentMiB();

    auto makePrompt = [&] {
        const GuardPromptSetup setup { .GroupId = 7,
            .TargetWindowId = 0,
            .Reason = QStringLiteral("Games: time is up for today"),
            .Snooze = SnoozeOffer {},
            .StaySec = 10,
            .SentenceRequired = false,
            .ClosesItself = false,
            .ReasonDetail = QStringLiteral("You used 30 min of Games today"),
            .ShakeAllowed = true };
        return std::make_shared<LimitPromptViewModel>(
            setup, content, pictures, settings, bypass, clock, [](PromptAnswer) {});
    };
    auto closePrompt = [&](const std::shared_ptr<LimitPromptViewModel>& prompt) {
        prompt->RequestClose();
        Await([&] { return windows->PromptWindow(7) == nullptr; });
        Idle(100);
    };

    // Plain Qt Quick windows, one a monitor, shown together: what any window costs to map and draw.
    std::vector<Times> bare;
    for (int run = 0; run < 10; ++run) {
        std::vector<std::unique_ptr<QQuickWindow>> plain;
        std::vector<QQuickWindow*> shown;
        QElapsedTimer t;
        t.start();
        for (QScreen* screen : QGuiApplication::screens()) {
            auto window = std::make_unique<QQuickWindow>();
            window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            window->setColor(Qt::black);
            window->setGeometry(screen->geometry());
            window->show();
            shown.push_back(window.get());
            plain.push_back(std::move(window));
        }
        Times times;
        times.Built = t.nsecsElapsed() / 1e6;
        if (!Follow(shown, t, times)) {
            std::fprintf(stderr, "plain windows were not drawn\n");
            return 1;
        }
        bare.push_back(times);
        plain.clear();
        Idle(100);
    }

    // Shows a prompt and times it until every monitor's window is drawn; says what went wrong if not.
    const auto showTimed = [&](const auto& prompt, Times& times) {
        QElapsedTimer t;
        t.start();
        if (!windows->ShowPrompt(prompt)) {
            std::fprintf(stderr, "the prompt did not show\n");
            return false;
        }
        times.Built = t.nsecsElapsed() / 1e6;
        const std::vector<QQuickWindow*> shown = PromptWindows();
        if (static_cast<int>(shown.size()) != monitors) {
            std::fprintf(stderr, "%zu prompt windows for %d monitors\n", shown.size(), monitors);
            return false;
        }
        if (!Follow(shown, t, times)) {
            std::fprintf(stderr, "the prompt windows were not drawn\n");
            return false;
        }
        return true;
    };

    // The prompt: the first one builds the QML types; the later ones find them cached.
    std::vector<Times> first;
    std::vector<Times> later;
    double up = 0;
    for (int run = 0; run < 11; ++run) {
        auto prompt = makePrompt();
        Times times;
        if (!showTimed(prompt, times)) {
            return 1;
        }
        (run == 0 ? first : later).push_back(times);
        if (run == 0) {
            // The picture decoded and drawn on every monitor, then a moment for the memory to settle.
            if (!Await([&] { return prompt->focus()->hasPicture(); })) {
                std::fprintf(stderr, "the picture did not load\n");
                return 1;
            }
            Idle(1000);
            up = ResidentMiB();
        }
        closePrompt(prompt);
    }
    QThreadPool::globalInstance()->waitForDone();
    Idle(5000);
    const double after = ResidentMiB();
    const auto windowsLeft = QGuiApplication::allWindows().size();
    // What of that is freed memory the allocator still keeps, rather than memory still in use.
    malloc_trim(0);
    const double trimmed = ResidentMiB();

    // The prompt when its windows were made ahead, as the program does when a limit is near: made,
    // then a moment later the prompt takes them.
    std::vector<Times> ahead;
    double preparedUp = 0;
    for (int run = 0; run < 10; ++run) {
        windows->PreparePrompts();
        if (!Await([&] { return static_cast<int>(windows->PreparedWindows().size()) == monitors; })) {
            std::fprintf(stderr, "the windows were not made ahead\n");
            return 1;
        }
        Idle(300);
        if (run == 0) {
            preparedUp = ResidentMiB();
        }
        auto prompt = makePrompt();
        Times times;
        if (!showTimed(prompt, times)) {
            return 1;
        }
        ahead.push_back(times);
        closePrompt(prompt);
    }
    // Made ahead once more, and no prompt comes: they go after the keeping time, then the memory.
    windows->PreparePrompts();
    Await([&] { return static_cast<int>(windows->PreparedWindows().size()) == monitors; });
    Idle(kKeepPreparedMs + WindowService::kReleaseMemoryDelayMs + 2000);
    const double preparedGone = ResidentMiB();

    Report("plain Qt Quick windows, one a monitor", bare);
    Report("prompt and mirrors, first (QML compiled)", first);
    Report("prompt and mirrors, later", later);
    Report("prompt and mirrors, windows made ahead", ahead);
    std::printf("resident memory: %.1f MiB before any prompt, %.1f MiB with the prompt and its picture up, "
                "%.1f MiB 5 s after the last of 11 prompts closed (the release runs 3 s after), %.1f MiB after "
                "another trim of the allocator\n",
        before, up, after, trimmed);
    std::printf("windows left after the prompts: %lld\n", static_cast<long long>(windowsLeft));
    std::printf("resident memory with the windows made ahead, hidden: %.1f MiB; %d s after windows made ahead "
                "were let go unused: %.1f MiB\n",
        preparedUp, (kKeepPreparedMs + WindowService::kReleaseMemoryDelayMs + 2000) / 1000, preparedGone);

    windows.reset();
    Idle(200);
    engine.reset();
    return 0;
}

} // namespace
} // namespace qv

int main(int argc, char** argv)
{
    // The copy started on the private desktop measures.
    static const char* const kOnDesktop = "QV_PROMPT_BENCH_ON_DESKTOP";
    if (qEnvironmentVariableIsSet(kOnDesktop)) {
        // As the program allocates and draws.
        qv::HeapSettings::Apply();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QGuiApplication app(argc, argv);
        return qv::Run();
    }
    QCoreApplication app(argc, argv);
    const bool one = argc > 1 && std::strcmp(argv[1], "--one") == 0;
    qv::e2e::Desktop desktop(one ? qv::e2e::Monitors::One : qv::e2e::Monitors::Three);
    if (!desktop.Failure().isEmpty()) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(desktop.Failure()));
        return 1;
    }
    QProcessEnvironment environment = desktop.Environment();
    environment.insert(QString::fromLatin1(kOnDesktop), QStringLiteral("1"));
    QProcess measured;
    measured.setProcessEnvironment(environment);
    measured.setProcessChannelMode(QProcess::ForwardedChannels);
    measured.start(QCoreApplication::applicationFilePath(), {});
    if (!measured.waitForFinished(-1) || measured.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "the measurement did not finish\n");
        return 1;
    }
    return measured.exitCode();
}
