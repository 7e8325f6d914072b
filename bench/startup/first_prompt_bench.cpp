// The first full-screen prompt of a run as the program meets it: in a process linked as the program is
// (Qt Quick and QML only come with the user interface module), the time from the decision to block (a
// manual block started) until the prompt and its mirrors are mapped on every monitor, and how much of
// it is the loading of the user interface module with its libraries and QML types. Each round also
// times the first prompt of two runs that settled before the decision: one with the module loaded and
// only the prompt's view compiled ahead (IUiModule::PreparePromptView), one with the prompt's windows
// made ahead (IWindowService::PreparePrompts), as the program does when a limit is near.
//
// It starts its own private desktop (three monitors of different sizes on Xorg with the dummy driver),
// measures each round in a fresh copy of itself, since only a run's first prompt loads the module, and
// prints each round and the medians. Run the release build: build/rel/src/first_prompt_bench [rounds].

#include "Desktop.h"
#include "common/HeapSettings.h"
#include "hosting/CompositionRoot.h"
#include "hosting/ServiceContainerBuilt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kOnDesktop = "QV_FIRST_PROMPT_BENCH_ON_DESKTOP";
// Set in the copy that prepares the prompt before deciding: "view" or "windows".
constexpr const char* kPrepared = "QV_FIRST_PROMPT_BENCH_PREPARED";
// How long the prepared copy lets the prompt be prepared before deciding.
constexpr int kSettleMs = 2000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One round, in the copy on the desktop: prints "load <ms> built <ms> mapped <ms>", all from the decision.
int Measure()
{
    using namespace qv;
    const auto monitors = QGuiApplication::screens().size();
    std::unique_ptr<ServiceContainer> services
        = CompositionRoot::Build(CommandLineOptions::Parse({ QStringLiteral("--simulate") }),
            CompositionRoot::Host { .RequestShutdown = [] {}, .MainWindow = [] { return nullptr; } });
    ServiceContainer::Built& s = *services->Services;
    if (qEnvironmentVariableIsSet(kPrepared)) {
        if (qEnvironmentVariable(kPrepared) == QLatin1String("windows")) {
            s.Prompts->PreparePrompts();
        } else {
            s.Ui->Module().PreparePromptView();
        }
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < kSettleMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    QElapsedTimer clock;
    clock.start();
    s.Ui->Module();
    const double load = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    s.ManualBlock->Activate();
    const double built = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    auto mapped = [&] {
        qsizetype exposed = 0;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            exposed += window->isVisible() && window->isExposed() ? 1 : 0;
        }
        return exposed >= monitors;
    };
    QElapsedTimer waited;
    waited.start();
    while (!mapped() && waited.elapsed() < 20'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!mapped()) {
        std::fprintf(stderr, "the prompt was not mapped on %lld monitors\n", static_cast<long long>(monitors));
        return 1;
    }
    std::printf("load %.1f built %.1f mapped %.1f\n", load, built, shown);
    std::fflush(stdout);
    services->Dispose();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kOnDesktop)) {
        // As the program allocates.
        qv::HeapSettings::Apply();
        QApplication app(argc, argv);
        return Measure();
    }
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    qv::e2e::Desktop desktop(qv::e2e::Monitors::Three);
    if (!desktop.Failure().isEmpty()) {
        std::fprintf(stderr, "no desktop: %s\n", qPrintable(desktop.Failure()));
        return 1;
    }
    QProcessEnvironment environment = desktop.Environment();
    environment.insert(QString::fromLatin1(kOnDesktop), QStringLiteral("1"));
    QProcessEnvironment viewPrepared = environment;
    viewPrepared.insert(QString::fromLatin1(kPrepared), QStringLiteral("view"));
    QProcessEnvironment windowsPrepared = environment;
    windowsPrepared.insert(QString::fromLatin1(kPrepared), QStringLiteral("windows"));
    struct Figures {
        std::vector<double> Loads;
        std::vector<double> Builds;
        std::vector<double> Maps;
    };
    Figures cold;
    Figures compiled;
    Figures made;
    // One round in a fresh copy: false when it failed.
    auto measure = [](const QProcessEnvironment& env, Figures& figures, const char* what, int round) {
        QProcess measured;
        measured.setProcessEnvironment(env);
        measured.setProcessChannelMode(QProcess::SeparateChannels);
        measured.start(QCoreApplication::applicationFilePath(), {});
        if (!measured.waitForFinished(60'000) || measured.exitStatus() != QProcess::NormalExit
            || measured.exitCode() != 0) {
            std::fprintf(stderr, "round %d (%s) did not finish: %s\n", round, what,
                measured.readAllStandardError().right(2000).constData());
            return false;
        }
        double load = 0;
        double built = 0;
        double mapped = 0;
        const QByteArray out = measured.readAllStandardOutput();
        const qsizetype at = out.lastIndexOf("load ");
        if (at < 0 || std::sscanf(out.constData() + at, "load %lf built %lf mapped %lf", &load, &built, &mapped) != 3) {
            std::fprintf(stderr, "round %d (%s) printed no figures\n", round, what);
            return false;
        }
        std::printf("round %d, %s: module loaded %.1f ms, prompt built %.1f ms, mapped on every monitor %.1f ms\n",
            round, what, load, built, mapped);
        figures.Loads.push_back(load);
        figures.Builds.push_back(built);
        figures.Maps.push_back(mapped);
        return true;
    };
    for (int round = 1; round <= rounds; ++round) {
        if (!measure(environment, cold, "at start", round) || !measure(viewPrepared, compiled, "view compiled", round)
            || !measure(windowsPrepared, made, "windows made", round)) {
            return 1;
        }
    }
    for (const auto& [what, figures] : { std::pair<const char*, const Figures&> { "decided at start", cold },
             std::pair<const char*, const Figures&> { "decided after the prompt's view was compiled", compiled },
             std::pair<const char*, const Figures&> { "decided after the prompt's windows were made", made } }) {
        std::printf("\nmedians of %d rounds, %s, from the decision: user interface module loaded %.1f ms, prompt "
                    "and mirrors built %.1f ms, mapped on every monitor %.1f ms (goal < 300 ms)\n",
            rounds, what, Median(figures.Loads), Median(figures.Builds), Median(figures.Maps));
    }
    return 0;
}
