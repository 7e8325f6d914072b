#pragma once

#include "common/ForegroundInfo.h"
#include "common/IPlatformProbe.h"

#include <QDateTime>
#include <optional>
#include <span>

namespace qv {

class IClock;

// The platform probe of a simulation run: a fixed script of four windows in ten steps (2,570
// seconds, then again from the first step), with a spell of idle input and a locked session. While
// one of the program's own windows is really in front, that window is reported instead, so the rule
// engine sees the user working in the program. Holds no changing state; called on the tick thread.
class SimulatedUser final : public IPlatformProbe {
public:
    struct Step {
        std::optional<ForegroundInfo> Window; // none: no window in front
        int IdleSec = 0;
        int DurationSec = 0;
        bool Locked = false;
    };

    // The script starts at its first step at the clock's current time.
    SimulatedUser(IPlatformProbe& realProbe, const IClock& clock, qint64 ownProcessId);

    std::optional<ForegroundInfo> GetForeground() override;
    TimeSpan GetInputIdleTime() override;
    bool IsSessionLocked() override;

    // The step current at the clock's time.
    const Step& Scene() const;

    static std::span<const Step> Script();
    // The sum of the steps' durations.
    static int CycleSec();

private:
    IPlatformProbe& m_real;
    const IClock& m_clock;
    const qint64 m_ownProcessId;
    const QDateTime m_start;
};

} // namespace qv
