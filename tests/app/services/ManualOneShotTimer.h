#pragma once

#include "common/IClock.h"
#include "services/IOneShotTimer.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <vector>

namespace qv::testing {

// One-shot timers on a manual clock: a timer is due at the clock's time when it was started plus its
// delay, and runs when the test calls RunDue at or after that time. Like QTimer::singleShot with a
// context, a timer whose context object is gone does not run.
class ManualOneShotTimer final : public IOneShotTimer {
public:
    explicit ManualOneShotTimer(const IClock& clock)
        : m_clock(clock)
    {
    }

    void Start(std::chrono::milliseconds delay, QObject* context, std::function<void()> action) override
    {
        m_timers.push_back(Timer {
            m_clock.GetUtcNow().addMSecs(delay.count()), m_nextSeq++, QPointer<QObject>(context), std::move(action) });
    }

    // Runs every timer due at the clock's time, earliest first (ties in the order they were started).
    // Returns how many ran.
    int RunDue()
    {
        int ran = 0;
        for (;;) {
            const QDateTime now = m_clock.GetUtcNow();
            auto next = std::min_element(m_timers.begin(), m_timers.end(),
                [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
            if (next == m_timers.end() || next->due > now) {
                return ran;
            }
            Timer timer = std::move(*next);
            m_timers.erase(next);
            if (timer.context) {
                timer.action();
                ++ran;
            }
        }
    }

    std::size_t Waiting() const { return m_timers.size(); }

private:
    struct Timer {
        QDateTime due;
        int seq;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    const IClock& m_clock;
    std::vector<Timer> m_timers;
    int m_nextSeq = 0;
};

} // namespace qv::testing
