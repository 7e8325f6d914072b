#include "monitoring/MonitorHost.h"

#include "common/Boundary.h"
#include "common/Log.h"
#include "guard/GuardEngine.h"
#include "monitoring/ActivityTracker.h"
#include "monitoring/ForegroundHookRefused.h"
#include "monitoring/PollTimer.h"
#include "monitoring/RecordingProbe.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qv {

namespace {

std::unique_ptr<IPollTimer> StartPollTimer(std::chrono::seconds period, std::function<void()> callback)
{
    return std::make_unique<PollTimer>(period, std::move(callback));
}

} // namespace

MonitorHost::MonitorHost(ActivityTracker& tracker, GuardEngine& engine, IPlatformProbe& probe, MonitorOptions options,
    UiPost postToUi, HookFactory hooks, TimerFactory timers, QThreadPool* pool)
    : m_tracker(tracker)
    , m_engine(engine)
    , m_probe(probe)
    , m_options(std::move(options))
    , m_postToUi(std::move(postToUi))
    , m_hooks(std::move(hooks))
    , m_timers(timers ? std::move(timers) : TimerFactory(StartPollTimer))
    , m_sampled(tracker.Sampled.subscribeScoped([this](const ActivitySample& sample) { OnSampled(sample); }))
    , m_pump([this] { TickOnce(); },
          [](const std::exception_ptr& error) { Log::Error(QStringLiteral("tick failed"), error); }, pool)
{
    if (!m_postToUi) {
        throw std::invalid_argument("MonitorHost needs a way to reach the UI thread");
    }
}

MonitorHost::~MonitorHost()
{
    Dispose();
}

void MonitorHost::Start()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() != app->thread()) {
        throw std::logic_error("MonitorHost::Start must be called on the UI thread");
    }
    if (m_started || m_disposed.load()) {
        return;
    }
    m_started = true;
    if (m_options.InstallForegroundHook) {
        InstallForegroundHook();
    }
    const auto period = std::chrono::seconds(std::max(1, m_options.PollSec));
    m_timer = m_timers(period, [this] {
        if (!m_disposed.load()) {
            m_pump.RequestHere();
        }
    });
}

void MonitorHost::RequestTick()
{
    if (m_disposed.load()) {
        return;
    }
    m_pump.Request();
}

void MonitorHost::InstallForegroundHook()
{
    if (m_hook || m_disposed.load()) {
        return;
    }
    const QString refused = QStringLiteral("foreground hook refused, watching by polling only");
    if (!m_hooks) {
        Log::Error(refused);
        return;
    }
    try {
        // The change's sample is the timer's next one, taken at once on the timer's thread: the timer
        // adds no sample the period does not need, and no second thread wakes for it.
        m_hook = m_hooks([this] {
            if (!m_timer || !m_timer->CallNow()) {
                RequestTick();
            }
        });
    } catch (const ForegroundHookRefused& error) {
        Log::Error(refused, error);
    }
}

void MonitorHost::Dispose()
{
    if (m_disposed.exchange(true)) {
        return;
    }
    if (m_timer) {
        m_timer->Dispose();
        m_timer.reset();
    }
    m_pump.Dispose(); // waits for a running tick
    if (m_hook) {
        m_hook->Dispose();
        m_hook.reset();
    }
    Boundary::run(QStringLiteral("flush failed"), [this] { m_tracker.Flush(); });
    if (auto* recording = dynamic_cast<RecordingProbe*>(&m_probe)) {
        recording->Dispose();
    }
}

void MonitorHost::TickOnce()
{
    if (m_options.BeforeTick && !m_options.BeforeTick()) {
        return;
    }
    m_tracker.Tick();
}

void MonitorHost::OnSampled(const ActivitySample& sample)
{
    // The monitors see the sample even when the rule engine failed on it; the failure then fails the
    // tick ("tick failed").
    try {
        m_engine.OnSample(sample);
    } catch (...) {
        PostUiStep(sample);
        throw;
    }
    PostUiStep(sample);
}

void MonitorHost::PostUiStep(const ActivitySample& sample)
{
    m_postToUi([ui = std::weak_ptr<UiSide>(m_ui), sample] {
        if (const std::shared_ptr<UiSide> alive = ui.lock()) {
            RaiseOnUiThread(*alive, sample);
        }
    });
}

void MonitorHost::RaiseOnUiThread(UiSide& ui, const ActivitySample& sample)
{
    for (const SampleHandlerList::Handler& handler : ui.Handlers.Snapshot()) {
        Boundary::run(QStringLiteral("sample handler failed"), [&] { handler(sample); });
    }
    Boundary::run(QStringLiteral("showing the sample's alerts failed"), [&] { ui.Handled.raise(sample); });
}

} // namespace qv
