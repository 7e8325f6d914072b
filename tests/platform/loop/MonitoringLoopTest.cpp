#include "core/host/HostFixture.h"
#include "linux/X11ForegroundHook.h"
#include "linux/X11ForegroundHookAdapter.h"
#include "linux/X11PlatformProbe.h"
#include "platform/x11/TestDisplay.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

using namespace qv;
using namespace qv::testing;

namespace {

// A process of its own for each test window, so that the windows belong to two different apps (and
// not to this program, whose own windows the hook leaves out).
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> args)
    {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
    }
    ~ChildProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// Two windows of two processes ("sleep" and "tail") on a private X server, the real X11 probe, and
// the tracker and rule engine over a fresh database.
class MonitoringLoopTest : public StorageFixture {
protected:
    void SetUp() override
    {
        REQUIRE_XVFB();
        StorageFixture::SetUp();
        ASSERT_TRUE(m_display.ok());
        ASSERT_GT(m_mail.pid(), 0);
        ASSERT_GT(m_editor.pid(), 0);
        m_display.clearActive();
        m_mailWindow = m_display.createWindow();
        m_display.setPid(m_mailWindow, static_cast<std::uint32_t>(m_mail.pid()));
        m_display.setTitle(m_mailWindow, QStringLiteral("Inbox - Mail"));
        m_editorWindow = m_display.createWindow();
        m_display.setPid(m_editorWindow, static_cast<std::uint32_t>(m_editor.pid()));
        m_display.setTitle(m_editorWindow, QStringLiteral("notes.txt - Editor"));

        m_probe = std::make_unique<X11PlatformProbe>();
        m_clock = std::make_unique<ManualClock>(Start(), QTimeZone("Europe/Berlin"));
    }

    void TearDown() override
    {
        m_host.reset();
        m_rig.reset();
        StorageFixture::TearDown();
    }

    // Builds the tracker and engine; groups saved before are the rules the timeline splits on.
    LoopRig& Rig()
    {
        if (!m_rig) {
            m_rig.emplace(DbPath(), *m_probe, *m_clock);
            // The server's idle counter runs from its start; keep the user present however long that is.
            m_rig->Tracker->SetIdleThresholdSec(1'000'000);
        }
        return *m_rig;
    }

    static QDateTime Start() { return QDateTime(QDate(2024, 3, 12), QTime(9, 0), QTimeZone("Europe/Berlin")).toUTC(); }
    static std::int64_t At(int seconds) { return Start().toSecsSinceEpoch() + seconds; }

    void TickAt(int seconds)
    {
        m_clock->setUtcNow(Start().addSecs(seconds));
        Rig().Tracker->Tick();
    }

    TestDisplay m_display;
    ChildProcess m_mail { { "sleep", "600" } };
    ChildProcess m_editor { { "tail", "-f", "/dev/null" } };
    xcb_window_t m_mailWindow = 0;
    xcb_window_t m_editorWindow = 0;
    std::unique_ptr<X11PlatformProbe> m_probe;
    std::unique_ptr<ManualClock> m_clock;
    std::optional<LoopRig> m_rig;
    std::unique_ptr<MonitorHost> m_host;
};

TEST_F(MonitoringLoopTest, SwitchingWindowsAndRetitlingWriteTheExpectedStretches)
{
    // A rule on "todo" in titles: a title that starts or stops matching it changes the stretch's meaning.
    GuardGroup todo { .Name = QStringLiteral("Todo") };
    todo.Members.append(GuardMember { .MatchType = MatchType::TitleContains, .Pattern = QStringLiteral("todo") });
    GuardStore(*Rig().Database).SaveGroup(todo);

    m_display.setActive(m_mailWindow);
    TickAt(0);
    TickAt(4);
    m_display.setActive(m_editorWindow);
    TickAt(8);
    m_display.setTitle(m_editorWindow, QStringLiteral("draft.txt - Editor")); // same meaning: no new stretch
    TickAt(12);
    m_display.setTitle(m_editorWindow, QStringLiteral("todo.txt - Editor")); // matches the rule now
    TickAt(16);
    TickAt(20);
    m_display.setActive(m_mailWindow);
    TickAt(24);
    m_display.clearActive();
    TickAt(28);
    Rig().Tracker->Flush();

    const auto row = [](std::int64_t id, int start, int duration, const char* app, const char* title) {
        return QStringLiteral("%1 %2 %3 %4|%5 Active")
            .arg(id)
            .arg(At(start))
            .arg(duration)
            .arg(QString::fromUtf8(app), QString::fromUtf8(title));
    };
    EXPECT_EQ(Rig().Rows(),
        (QStringList { row(1, 0, 8, "sleep", "Inbox - Mail"), row(2, 8, 8, "tail", "notes.txt - Editor"),
            row(3, 16, 8, "tail", "todo.txt - Editor"), row(4, 24, 4, "sleep", "Inbox - Mail"),
            row(5, 28, 0, "desktop", "") }))
        << Rig().Rows().join(u'\n').toStdString();
}

TEST_F(MonitoringLoopTest, TheHookOfTheRealDisplayTakesASampleWhenTheWindowInFrontChanges)
{
    LoopRig& rig = Rig();
    std::shared_ptr<std::function<void()>> timerCall = std::make_shared<std::function<void()>>();
    m_host = std::make_unique<MonitorHost>(
        *rig.Tracker, *rig.Engine, *m_probe, MonitorOptions { .InstallForegroundHook = true },
        [](std::function<void()> job) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(job), Qt::QueuedConnection);
        },
        X11ForegroundHookAdapter::Create,
        [timerCall](std::chrono::seconds, std::function<void()> callback) -> std::unique_ptr<IPollTimer> {
            *timerCall = std::move(callback); // never called: every sample below comes from the hook
            return nullptr;
        });
    std::vector<ActivitySample> seen;
    m_host->SampleHandlers().Add([&](const ActivitySample& sample) { seen.push_back(sample); });
    LogCapture log;
    m_display.setActive(m_mailWindow);
    m_host->Start();

    m_display.setActive(m_editorWindow);
    ASSERT_TRUE(waitFor([&] { return !seen.empty(); })) << "the switch was not reported";
    ASSERT_TRUE(seen.back().Foreground.has_value());
    EXPECT_EQ(seen.back().Foreground->App, QStringLiteral("tail"));
    EXPECT_EQ(seen.back().Foreground->WindowId, m_editorWindow);

    m_clock->setUtcNow(Start().addSecs(4));
    const std::size_t before = seen.size();
    m_display.setActive(m_mailWindow);
    ASSERT_TRUE(waitFor([&] {
        return seen.size() > before && seen.back().Foreground && seen.back().Foreground->App == QStringLiteral("sleep");
    }));

    m_host->Dispose();
    EXPECT_TRUE(log.Errors().isEmpty()) << log.Errors().join(u'\n').toStdString();
    const QStringList rows = rig.Rows();
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("tail|notes.txt - Editor"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("sleep|Inbox - Mail"))) << rows[1].toStdString();
}

TEST_F(MonitoringLoopTest, ARefusedHookOfTheRealDisplayLeavesTheTimer)
{
    qputenv("QNTV_SMOKE", "1");
    LoopRig& rig = Rig();
    int timers = 0;
    LogCapture log;
    {
        MonitorHost host(
            *rig.Tracker, *rig.Engine, *m_probe, MonitorOptions { .InstallForegroundHook = true },
            [](std::function<void()> job) { job(); }, X11ForegroundHookAdapter::Create,
            [&](std::chrono::seconds, std::function<void()>) -> std::unique_ptr<IPollTimer> {
                ++timers;
                return nullptr;
            });
        host.Start();
    }
    qunsetenv("QNTV_SMOKE");

    EXPECT_EQ(timers, 1);
    const QStringList errors = log.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("foreground hook refused, watching by polling only: ")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QString::fromUtf8(X11ForegroundHook::kRefusedMessage)));
}

} // namespace
