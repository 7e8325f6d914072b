#include "common/ManualClock.h"
#include "hosting/NoOpAutostart.h"
#include "hosting/SimulatedUser.h"
#include "hosting/SimulationClock.h"

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace qv;

namespace {

const QDateTime kStart = QDateTime(QDate(2024, 3, 12), QTime(9, 0), QTimeZone(3600));

TEST(SimulationClockTest, SpeedIsClampedAndANonNumberRunsAtTheDefault)
{
    struct Case {
        double given;
        double used;
    };
    for (const Case& c : { Case { 0.05, 0.1 }, Case { 9, 5 }, Case { 4, 4 }, Case { 0.1, 0.1 }, Case { 5, 5 },
             Case { -2, 0.1 }, Case { std::numeric_limits<double>::quiet_NaN(), 4 } }) {
        EXPECT_DOUBLE_EQ(SimulationClock(c.given, kStart).Speed(), c.used) << c.given;
    }
}

TEST(SimulationClockTest, RealTimeIsMultipliedByTheSpeedAndTheStartsOffsetKept)
{
    qint64 realNs = 0;
    const SimulationClock clock(4, kStart, [&] { return realNs; });
    EXPECT_EQ(clock.GetUtcNow(), kStart);
    realNs = 60'000'000'000; // one real minute
    EXPECT_EQ(clock.GetUtcNow(), kStart.addSecs(240));
    EXPECT_EQ(clock.GetUtcNow().offsetFromUtc(), 3600);
    EXPECT_EQ(clock.LocalTimeZone(), QTimeZone::systemTimeZone());
}

// A real probe that reports one fixed window (or none).
class FixedProbe final : public IPlatformProbe {
public:
    std::optional<ForegroundInfo> Window;
    std::optional<ForegroundInfo> GetForeground() override { return Window; }
    TimeSpan GetInputIdleTime() override { return std::chrono::seconds(9999); }
    bool IsSessionLocked() override { return true; }
};

class SimulatedUserTest : public ::testing::Test {
protected:
    ManualClock m_clock { kStart.toUTC(), QTimeZone("Europe/Berlin") };
    FixedProbe m_real;
    SimulatedUser m_user { m_real, m_clock, 4242 };

    void At(int simulatedSec) { m_clock.setUtcNow(kStart.toUTC().addSecs(simulatedSec)); }
};

TEST_F(SimulatedUserTest, PlaysTheScriptAndStartsAgainAfterACycle)
{
    EXPECT_EQ(SimulatedUser::CycleSec(), 2570);
    struct Case {
        int second;
        const char* app; // null: no window
        const char* title;
        int idleSec;
        bool locked;
    };
    const Case cases[] = {
        { 0, "Code.exe", "Program.cs - Visual Studio Code", 0, false },
        { 119, "Code.exe", "Program.cs - Visual Studio Code", 0, false },
        { 120, "chrome.exe", "lofi beats - YouTube - Google Chrome", 0, false },
        { 360, "olk.exe", "Inbox - Outlook", 0, false },
        { 420, "chrome.exe", "lofi beats - YouTube - Google Chrome", 0, false },
        { 690, "chrome.exe", "r/programming - Reddit - Google Chrome", 0, false },
        { 890, "Code.exe", "Program.cs - Visual Studio Code", 300, false },
        { 1010, nullptr, nullptr, 0, true },
        { 1909, nullptr, nullptr, 0, true },
        { 1910, "Code.exe", "Program.cs - Visual Studio Code", 0, false },
        { 2569, "chrome.exe", "lofi beats - YouTube - Google Chrome", 0, false },
        { 2570, "Code.exe", "Program.cs - Visual Studio Code", 0, false },
        { 2570 + 120, "chrome.exe", "lofi beats - YouTube - Google Chrome", 0, false },
    };
    for (const Case& c : cases) {
        At(c.second);
        const std::optional<ForegroundInfo> window = m_user.GetForeground();
        if (c.app == nullptr) {
            EXPECT_FALSE(window.has_value()) << c.second;
        } else {
            ASSERT_TRUE(window.has_value()) << c.second;
            EXPECT_EQ(window->App, QString::fromUtf8(c.app)) << c.second;
            EXPECT_EQ(window->Title, QString::fromUtf8(c.title)) << c.second;
        }
        EXPECT_EQ(m_user.GetInputIdleTime(), std::chrono::seconds(c.idleSec)) << c.second;
        EXPECT_EQ(m_user.IsSessionLocked(), c.locked) << c.second;
    }
}

TEST_F(SimulatedUserTest, TheProgramsOwnWindowInFrontIsReportedInsteadOfTheScript)
{
    const ForegroundInfo own {
        .WindowId = 77, .ProcessId = 4242, .App = QStringLiteral("quintavel"), .Title = QStringLiteral("Quintavel")
    };
    m_real.Window = own;
    At(1010); // the locked step: the program's own window still wins
    EXPECT_EQ(m_user.GetForeground(), own);

    m_real.Window = ForegroundInfo { .WindowId = 78, .ProcessId = 1, .App = QStringLiteral("xterm") };
    At(0);
    EXPECT_EQ(m_user.GetForeground()->App, QStringLiteral("Code.exe"));
}

TEST(NoOpAutostartTest, ReadsAsOffWhateverItIsTold)
{
    NoOpAutostart autostart;
    autostart.SetEnabled(true);
    EXPECT_FALSE(autostart.IsEnabled());
}

} // namespace
