#include "SimulatedUser.h"

#include "common/IClock.h"

#include <array>
#include <cmath>

namespace qv {

namespace {

ForegroundInfo Window(std::int64_t id, std::int32_t pid, const char* app, const char* title)
{
    return ForegroundInfo {
        .WindowId = id, .ProcessId = pid, .App = QString::fromUtf8(app), .Title = QString::fromUtf8(title)
    };
}

const std::array<SimulatedUser::Step, 10>& Steps()
{
    static const ForegroundInfo music = Window(1001, 5001, "chrome.exe", "lofi beats - YouTube - Google Chrome");
    static const ForegroundInfo forum = Window(1002, 5001, "chrome.exe", "r/programming - Reddit - Google Chrome");
    static const ForegroundInfo code = Window(1003, 5002, "Code.exe", "Program.cs - Visual Studio Code");
    static const ForegroundInfo mail = Window(1004, 5003, "olk.exe", "Inbox - Outlook");
    static const std::array<SimulatedUser::Step, 10> steps { {
        { code, 0, 120, false },
        { music, 0, 240, false },
        { mail, 0, 60, false },
        { music, 0, 90, false },
        { code, 0, 180, false },
        { forum, 0, 200, false },
        { code, 300, 120, false }, // longer without input than the default idle threshold
        { std::nullopt, 0, 900, true }, // a locked session, nothing in front
        { code, 0, 60, false },
        { music, 0, 600, false },
    } };
    return steps;
}

} // namespace

SimulatedUser::SimulatedUser(IPlatformProbe& realProbe, const IClock& clock, qint64 ownProcessId)
    : m_real(realProbe)
    , m_clock(clock)
    , m_ownProcessId(ownProcessId)
    , m_start(clock.GetUtcNow())
{
}

std::span<const SimulatedUser::Step> SimulatedUser::Script()
{
    return Steps();
}

int SimulatedUser::CycleSec()
{
    int total = 0;
    for (const Step& step : Steps()) {
        total += step.DurationSec;
    }
    return total;
}

const SimulatedUser::Step& SimulatedUser::Scene() const
{
    const double elapsed = static_cast<double>(m_start.msecsTo(m_clock.GetUtcNow())) / 1000.0;
    double t = std::fmod(elapsed, static_cast<double>(CycleSec()));
    if (t < 0) {
        t += CycleSec(); // a clock that ran back still lands inside the cycle
    }
    for (const Step& step : Steps()) {
        if (t < step.DurationSec) {
            return step;
        }
        t -= step.DurationSec;
    }
    return Steps().back(); // only through rounding at the very end of the cycle
}

std::optional<ForegroundInfo> SimulatedUser::GetForeground()
{
    std::optional<ForegroundInfo> real = m_real.GetForeground();
    if (real && m_ownProcessId != 0 && real->ProcessId == m_ownProcessId) {
        return real;
    }
    return Scene().Window;
}

TimeSpan SimulatedUser::GetInputIdleTime()
{
    return std::chrono::seconds(Scene().IdleSec);
}

bool SimulatedUser::IsSessionLocked()
{
    return Scene().Locked;
}

} // namespace qv
