#include "linux/X11ForegroundHook.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

using namespace qv;

namespace {

// Windows of another process: the hook skips this program's own windows.
constexpr std::uint32_t kOtherPid = 1;

class X11ForegroundHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_XVFB();
        ASSERT_TRUE(m_display.ok());
        m_front = m_display.createWindow();
        m_back = m_display.createWindow();
        m_display.setPid(m_front, kOtherPid);
        m_display.setPid(m_back, kOtherPid);
        m_display.setActive(m_front);
        m_hook = std::make_unique<X11ForegroundHook>([this] { ++m_reports; }, [this] { return m_now; });
    }

    // Waits until the hook has reported `count` changes in all.
    bool reportsReach(int count)
    {
        return waitFor([&] { return m_reports >= count; });
    }

    // Asserts that what happened since the last check gave no report: a rewrite of the root's
    // _NET_ACTIVE_WINDOW always reports and arrives after everything done before it, so exactly one
    // more report means none came before.
    void expectNoReport(const char* what)
    {
        const int before = m_reports;
        m_display.setActive(m_active);
        ASSERT_TRUE(reportsReach(before + 1)) << what;
        QCoreApplication::processEvents();
        EXPECT_EQ(m_reports, before + 1) << what;
    }

    void activate(xcb_window_t window)
    {
        m_active = window;
        m_display.setActive(window);
    }

    TestDisplay m_display;
    xcb_window_t m_front = 0;
    xcb_window_t m_back = 0;
    xcb_window_t m_active = 0;
    std::int64_t m_now = 1'000'000;
    int m_reports = 0;
    std::unique_ptr<X11ForegroundHook> m_hook;
};

TEST_F(X11ForegroundHookTest, ReportsForegroundChanges)
{
    activate(m_back);
    ASSERT_TRUE(reportsReach(1));
    activate(m_front);
    ASSERT_TRUE(reportsReach(2));
    activate(0);
    ASSERT_TRUE(reportsReach(3));
}

TEST_F(X11ForegroundHookTest, ThrottlesTitleChangesOfTheForegroundWindowToOnePerSecond)
{
    activate(m_front);
    ASSERT_TRUE(reportsReach(1));

    m_display.setTitle(m_front, QStringLiteral("first"));
    ASSERT_TRUE(reportsReach(2)); // the first title change always passes

    m_now += 500;
    m_display.setTitle(m_front, QStringLiteral("500 ms later"));
    expectNoReport("a title change 500 ms after the last report");

    m_now += 500; // 1000 ms after the reported one
    m_display.setTitle(m_front, QStringLiteral("1000 ms later"));
    ASSERT_TRUE(reportsReach(4));

    // The legacy title property counts as well.
    m_now += 1000;
    m_display.setText(m_front, "WM_NAME", "STRING", "legacy");
    ASSERT_TRUE(reportsReach(5));
}

TEST_F(X11ForegroundHookTest, IgnoresOtherWindowsOtherPropertiesAndItsOwnProcess)
{
    activate(m_front);
    ASSERT_TRUE(reportsReach(1));

    m_display.setTitle(m_back, QStringLiteral("background"));
    expectNoReport("a title change of a background window");

    m_display.setText(m_front, "WM_CLASS", "STRING", QByteArray("class\0Class", 11));
    expectNoReport("another property of the foreground window");

    // A window that was in front before no longer counts once another one is.
    activate(m_back);
    ASSERT_TRUE(reportsReach(m_reports + 1));
    m_now += 5000;
    m_display.setTitle(m_front, QStringLiteral("was in front"));
    expectNoReport("a title change of the previous foreground window");

    const xcb_window_t own = m_display.createWindow();
    m_display.setPid(own, static_cast<std::uint32_t>(getpid()));
    const int before = m_reports;
    activate(own);
    m_now += 5000;
    m_display.setTitle(own, QStringLiteral("own"));
    // The hook reads the active window when it handles the change, so a foreign window activated at
    // once could be taken for the one that came forward: give the hook a bounded moment first.
    EXPECT_FALSE(waitFor([&] { return m_reports > before; }, std::chrono::milliseconds(300)));
    // Back to a foreign window, which reports: exactly one report since the own window came forward.
    activate(m_front);
    ASSERT_TRUE(reportsReach(before + 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_reports, before + 1);
}

TEST_F(X11ForegroundHookTest, DisposeStopsTheReports)
{
    m_hook->Dispose();
    m_hook->Dispose();
    activate(m_back);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_reports, 0);
}

TEST(X11ForegroundHookRefusal, ThrowsWithoutADisplayAndUnderTheSmokeSwitch)
{
    REQUIRE_XVFB();
    const auto expectRefused = [](const char* what) {
        int reports = 0;
        try {
            X11ForegroundHook hook([&] { ++reports; });
            ADD_FAILURE() << what << ": installed";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), X11ForegroundHook::kRefusedMessage) << what;
        }
    };
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":");
    expectRefused("no display");
    qputenv("DISPLAY", display);

    qputenv("QNTV_SMOKE", "1");
    expectRefused("QNTV_SMOKE");
    qunsetenv("QNTV_SMOKE");

    EXPECT_NO_THROW(X11ForegroundHook([] {}));
}

} // namespace
