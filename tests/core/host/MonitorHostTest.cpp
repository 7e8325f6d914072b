#include "HostFixture.h"
#include "guard/GuardGroup.h"
#include "storage/SettingsTable.h"

#include <QCoreApplication>
#include <condition_variable>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

using namespace qv;
using namespace qv::testing;
using namespace std::chrono_literals;

namespace {

// A one-way gate between the test and a tick: the tick waits in Pass() until the test opens it, and the
// test can wait until the tick has arrived.
class Gate {
public:
    void Pass()
    {
        std::unique_lock lock(m_mutex);
        m_arrived = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    bool WaitArrived()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [this] { return m_arrived; });
    }
    void Open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex; // guards m_arrived and m_open
    std::condition_variable m_changed;
    bool m_arrived = false;
    bool m_open = false;
};

// Lines written from several threads, read in the order they were written.
class Trail {
public:
    void Add(const std::string& line)
    {
        const std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
        m_changed.notify_all();
    }
    bool WaitFor(const std::string& line)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(
            lock, 10s, [&] { return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end(); });
    }
    std::vector<std::string> Lines()
    {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    std::mutex m_mutex; // guards m_lines
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
};

std::vector<QString> AppsOf(const std::vector<ActivitySample>& samples)
{
    std::vector<QString> apps;
    for (const ActivitySample& sample : samples) {
        apps.push_back(sample.Foreground ? sample.Foreground->App : QStringLiteral("-"));
    }
    return apps;
}

class MonitorHostTest : public HostFixture { };

TEST_F(MonitorHostTest, EachTimerCallTakesOneSampleThatTheUiSeesAfterTheRuleEngine)
{
    std::vector<std::string> uiOrder;
    MonitorHost& host = MakeHost();
    host.SampleHandlers().Add([&](const ActivitySample&) { uiOrder.push_back("handler"); });
    const Subscription handled
        = host.SampleHandled().subscribeScoped([&](const ActivitySample&) { uiOrder.push_back("handled"); });
    host.Start();
    EXPECT_EQ(m_timer->Started, 1);
    EXPECT_EQ(m_timer->Period, 4s);
    EXPECT_EQ(m_hook->Made, 0) << "no hook unless the options ask for it";
    EXPECT_TRUE(m_seen.empty());

    TimerTickAt(0, Window("Code.exe", "main.cpp - Code"));
    TimerTickAt(4, Window("Code.exe", "main.cpp - Code"));
    TimerTickAt(8, Window("firefox-esr", "News - Mozilla Firefox"));

    ASSERT_EQ(m_seen.size(), 3U);
    EXPECT_EQ(AppsOf(m_seen), (std::vector<QString> { "Code.exe", "Code.exe", "firefox-esr" }));
    EXPECT_EQ(m_seen[2].At, TrackerFixture::Local(2024, 3, 12, 10, 0, 8));
    EXPECT_EQ(uiOrder, (std::vector<std::string> { "handler", "handled", "handler", "handled", "handler", "handled" }));

    host.Dispose();
    EXPECT_TRUE(m_timer->Disposed);
    EXPECT_EQ(m_rig->Tracker->OpenStretch(), std::nullopt) << "disposal closes the open stretch";
    const QStringList rows = m_rig->Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Code.exe|main.cpp - Code Active"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("firefox-esr|News - Mozilla Firefox"))) << rows[1].toStdString();
    EXPECT_TRUE(m_log.Errors().isEmpty()) << m_log.Errors().join(u'\n').toStdString();
}

TEST_F(MonitorHostTest, TheTimerRunsAtThePollInterval)
{
    struct Case {
        int pollSec;
        std::chrono::seconds period;
    };
    for (const Case& c : { Case { 1, 1s }, Case { 4, 4s }, Case { 10, 10s }, Case { 0, 1s } }) {
        SCOPED_TRACE(c.pollSec);
        MakeHost(MonitorOptions { .PollSec = c.pollSec }).Start();
        EXPECT_EQ(m_timer->Period, c.period);
        m_host.reset();
    }
}

TEST_F(MonitorHostTest, ThePollIntervalIsOneSecondWithTheScratchDatabaseElseTheClampedSetting)
{
    struct Case {
        std::optional<const char*> stored;
        int ordinary;
    };
    const SettingsTable settings(*m_rig->Database);
    for (const Case& c : { Case { std::nullopt, 4 }, Case { "0", 1 }, Case { "-3", 1 }, Case { "25", 10 },
             Case { "seven", 4 }, Case { " 7 ", 7 } }) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        if (c.stored) {
            m_rig->Database->SetSetting(QStringLiteral("poll_interval_sec"), QString::fromUtf8(*c.stored));
        } else {
            m_rig->Database->Execute(QStringLiteral("DELETE FROM setting WHERE key = 'poll_interval_sec';"));
        }
        EXPECT_EQ(MonitorOptions::PollSecFor(settings, false), c.ordinary);
        EXPECT_EQ(MonitorOptions::PollSecFor(settings, true), 1);
    }
}

TEST_F(MonitorHostTest, AHookReportGivesOneExtraTickAndABurstDuringATickGivesExactlyOneMore)
{
    MonitorHost& host = MakeHost(MonitorOptions { .InstallForegroundHook = true });
    host.Start();
    ASSERT_EQ(m_hook->Made, 1);
    ASSERT_TRUE(m_hook->OnChange);
    host.InstallForegroundHook();
    EXPECT_EQ(m_hook->Made, 1) << "the hook is installed once";

    TimerTickAt(0, Window("Code.exe", "a"));
    m_clock->setUtcNow(TrackerFixture::Local(2024, 3, 12, 10, 0, 1));
    m_probe.Push(Window("firefox-esr", "b"));
    m_hook->OnChange(); // the window in front changed between two timer calls
    Settle();
    EXPECT_EQ(AppsOf(m_seen), (std::vector<QString> { "Code.exe", "firefox-esr" }));

    // While one tick runs, five hook reports and a timer call ask for exactly one more.
    Gate gate;
    std::atomic<int> asked { 0 };
    m_probe.OnForeground = [&] {
        if (asked++ == 0) {
            gate.Pass();
        }
    };
    m_probe.Push(Window("Code.exe", "c"));
    m_probe.Push(Window("Code.exe", "d"));
    m_hook->OnChange();
    ASSERT_TRUE(gate.WaitArrived());
    for (int i = 0; i < 5; ++i) {
        m_hook->OnChange();
    }
    m_timer->Callback();
    gate.Open();
    Settle();
    EXPECT_EQ(m_seen.size(), 4U);
    EXPECT_EQ(m_seen.back().Foreground->Title, QStringLiteral("d"));
    EXPECT_TRUE(m_log.Errors().isEmpty()) << "a third tick would have found the script empty";
}

TEST_F(MonitorHostTest, AHookReportIsTheTimersNextCallWhenTheTimerCanCallNow)
{
    m_timer->CanCallNow = true;
    MonitorHost& host = MakeHost(MonitorOptions { .InstallForegroundHook = true });
    host.Start();
    TimerTickAt(0, Window("Code.exe", "a"));

    m_clock->setUtcNow(TrackerFixture::Local(2024, 3, 12, 10, 0, 1));
    m_probe.Push(Window("firefox-esr", "b"));
    m_hook->OnChange();
    Settle();
    EXPECT_EQ(m_timer->CalledNow, 1);
    EXPECT_EQ(m_seen.size(), 1U) << "the host asked for a tick of its own beside the timer's call";
    FireTimer(); // the call the timer brought forward
    EXPECT_EQ(AppsOf(m_seen), (std::vector<QString> { "Code.exe", "firefox-esr" }));
    EXPECT_TRUE(m_log.Errors().isEmpty());
}

TEST_F(MonitorHostTest, ARefusedHookIsLoggedAndPollingGoesOn)
{
    m_hook->Refusal = "property events are unavailable";
    MonitorHost& host = MakeHost(MonitorOptions { .InstallForegroundHook = true });
    host.Start();

    EXPECT_EQ(m_hook->Made, 1);
    const QStringList errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("foreground hook refused, watching by polling only: ")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("property events are unavailable")));

    ASSERT_EQ(m_timer->Started, 1);
    TimerTickAt(0, Window("Code.exe", "a"));
    TimerTickAt(4, Window("Code.exe", "a"));
    EXPECT_EQ(m_seen.size(), 2U);
    host.Dispose();
    EXPECT_FALSE(m_hook->Disposed) << "no hook was installed";
}

TEST_F(MonitorHostTest, AHookThatFailsOtherwiseFailsTheStart)
{
    MonitorHost host(
        *m_rig->Tracker, *m_rig->Engine, m_probe, MonitorOptions { .InstallForegroundHook = true },
        [this](std::function<void()> job) { m_ui.Post(std::move(job)); },
        [](std::function<void()>) -> std::unique_ptr<IForegroundHook> { throw std::logic_error("a bug"); },
        [](std::chrono::seconds, std::function<void()>) -> std::unique_ptr<IPollTimer> { return nullptr; }, &m_pool);
    EXPECT_THROW(host.Start(), std::logic_error);
}

TEST_F(MonitorHostTest, AFailingTickIsLoggedAndTheNextOneRuns)
{
    MakeHost().Start();

    FireTimer(); // the probe fails: its script is empty
    QStringList errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("tick failed: "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("the script has run out")));
    EXPECT_TRUE(m_seen.empty());

    TimerTickAt(4, Window("Code.exe", "a"));
    EXPECT_EQ(m_seen.size(), 1U);
    EXPECT_EQ(m_log.Errors().size(), 1);
    EXPECT_NE(m_rig->Tracker->OpenStretch(), std::nullopt);
}

TEST_F(MonitorHostTest, ARuleEngineFailureFailsTheTickButTheMonitorsStillSeeTheSample)
{
    GuardGroup group { .Name = QStringLiteral("Editor") };
    group.Members.append(GuardMember { .MatchType = MatchType::AppExact, .Pattern = QStringLiteral("Code.exe") });
    m_rig->Guard->SaveGroup(group);
    m_rig->Engine->Load(true);
    const Subscription broken
        = m_rig->Engine->StatsChanged.subscribeScoped([] { throw std::runtime_error("stats listener broke"); });
    MakeHost().Start();

    TimerTickAt(0, Window("Code.exe", "a")); // opens a session of the group: the engine raises StatsChanged

    EXPECT_EQ(AppsOf(m_seen), (std::vector<QString> { "Code.exe" }));
    const QStringList errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("tick failed: "))) << errors[0].toStdString();
}

TEST_F(MonitorHostTest, FailingHandlersAreIsolatedFromEachOtherAndFromTheAlertDisplay)
{
    MonitorHost& host = MakeHost();
    int laterHandler = 0;
    int added = 0;
    int displayed = 0;
    host.SampleHandlers().Add([](const ActivitySample&) { throw std::runtime_error("monitor broke"); });
    host.SampleHandlers().Add([&](const ActivitySample&) {
        ++laterHandler;
        if (laterHandler == 1) {
            // Added during a round: not called in this round, called from the next one on.
            host.SampleHandlers().Add([&](const ActivitySample&) { ++added; });
        }
    });
    const Subscription display = host.SampleHandled().subscribeScoped(
        [](const ActivitySample&) { throw std::runtime_error("display broke"); });
    const Subscription display2 = host.SampleHandled().subscribeScoped([&](const ActivitySample&) { ++displayed; });
    host.Start();

    TimerTickAt(0, Window("Code.exe", "a"));
    TimerTickAt(4, Window("Code.exe", "a"));

    EXPECT_EQ(m_seen.size(), 2U);
    EXPECT_EQ(laterHandler, 2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(displayed, 2);
    const QStringList errors = m_log.Errors();
    ASSERT_EQ(errors.size(), 4) << errors.join(u'\n').toStdString();
    for (int i : { 0, 2 }) {
        EXPECT_TRUE(errors[i].startsWith(QStringLiteral("sample handler failed: "))) << errors[i].toStdString();
        EXPECT_TRUE(errors[i].contains(QStringLiteral("monitor broke")));
        EXPECT_TRUE(errors[i + 1].startsWith(QStringLiteral("showing the sample's alerts failed: ")))
            << errors[i + 1].toStdString();
    }
}

TEST_F(MonitorHostTest, AVetoedTickTakesNoSampleAndSendsNothingToTheUi)
{
    std::deque<bool> answers { true, false, true };
    MakeHost(MonitorOptions { .BeforeTick = [&] {
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    } }).Start();
    m_probe.Push(Window("Code.exe", "a"));
    m_probe.Push(Window("Code.exe", "b"));

    m_timer->Callback();
    m_pool.waitForDone();
    EXPECT_EQ(m_ui.Pending(), 1U);
    m_timer->Callback();
    m_pool.waitForDone();
    EXPECT_EQ(m_ui.Pending(), 1U) << "the vetoed tick posts nothing";
    m_timer->Callback();
    Settle();

    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(m_seen.size(), 2U);
    EXPECT_EQ(m_seen[1].Foreground->Title, QStringLiteral("b")) << "the vetoed tick did not consume a reading";
    EXPECT_TRUE(m_log.Errors().isEmpty());
}

TEST_F(MonitorHostTest, DisposeWaitsForTheRunningTickThenStopsEverything)
{
    Trail trail;
    m_timer->OnDispose = [&] { trail.Add("timer stopped"); };
    m_hook->OnDispose = [&] { trail.Add("hook stopped"); };
    MonitorHost& host = MakeHost(MonitorOptions { .InstallForegroundHook = true });
    const Subscription sampled
        = m_rig->Tracker->Sampled.subscribeScoped([&](const ActivitySample&) { trail.Add("sampled"); });
    host.Start();

    Gate gate;
    m_probe.OnForeground = [&] { gate.Pass(); };
    m_clock->setUtcNow(TrackerFixture::Local(2024, 3, 12, 10, 0, 0));
    m_probe.Push(Window("Code.exe", "a"));
    // The timer's call takes the sample on the timer's own thread.
    std::thread timerThread([&] { m_timer->Callback(); });
    if (!gate.WaitArrived()) {
        gate.Open();
        timerThread.join();
        FAIL() << "the timer's call took no sample";
    }

    std::thread disposer([&] {
        host.Dispose();
        trail.Add("disposed");
    });
    EXPECT_TRUE(trail.WaitFor("timer stopped"));
    EXPECT_EQ(trail.Lines(), (std::vector<std::string> { "timer stopped" })) << "disposal waits for the tick";
    gate.Open();
    disposer.join();
    timerThread.join();
    EXPECT_EQ(trail.Lines(), (std::vector<std::string> { "timer stopped", "sampled", "hook stopped", "disposed" }));
    EXPECT_EQ(m_rig->Tracker->OpenStretch(), std::nullopt) << "the tick's stretch was closed after it";
    EXPECT_EQ(m_rig->Rows().size(), 1);

    // Timer calls, hook reports and requests that still arrive start no tick (the empty script would
    // fail one), and a second disposal does nothing.
    m_timer->Callback();
    m_hook->OnChange();
    host.RequestTick();
    host.Dispose();
    Settle();
    EXPECT_TRUE(m_log.Errors().isEmpty()) << m_log.Errors().join(u'\n').toStdString();
    EXPECT_EQ(trail.Lines().size(), 4U);
    EXPECT_EQ(m_seen.size(), 1U) << "the sample taken before disposal still reaches the UI";
}

TEST_F(MonitorHostTest, AUiJobThatRunsAfterTheHostIsGoneDoesNothing)
{
    MakeHost().Start();
    TimerTickAt(0, Window("Code.exe", "a"));
    m_probe.Push(Window("Code.exe", "a"));
    m_timer->Callback();
    m_pool.waitForDone();
    ASSERT_EQ(m_ui.Pending(), 1U);
    m_host.reset();
    EXPECT_EQ(m_ui.RunAll(), 1);
    EXPECT_EQ(m_seen.size(), 1U);
}

TEST_F(MonitorHostTest, StartOffTheUiThreadIsAnError)
{
    static int argc = 1;
    static char name[] = "core_host_tests";
    static char* argv[] = { name, nullptr };
    const QCoreApplication app(argc, argv);
    MonitorHost& host = MakeHost();

    bool refused = false;
    std::thread([&] {
        try {
            host.Start();
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(m_timer->Started, 0);
    host.Start();
    EXPECT_EQ(m_timer->Started, 1);
    host.Start();
    EXPECT_EQ(m_timer->Started, 1) << "started once";
    m_host.reset();
}

} // namespace
