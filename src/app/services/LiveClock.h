#pragma once

#include "services/ILiveClock.h"

#include <QTimer>
#include <functional>

namespace qv {

// The once-a-second clock of the live screens: a UI-thread timer re-aimed at every tick so that each
// tick comes about 15 ms after a whole second of the wall clock, however late the previous one was
// delivered. Made and used on the UI thread.
class LiveClock final : public ILiveClock {
    Q_OBJECT

public:
    // millisecond: the current millisecond (0..999) of the wall clock; the system clock when empty.
    explicit LiveClock(std::function<int()> millisecond = {}, QObject* parent = nullptr);

    void Start() override;
    void Stop() override;
    bool IsRunning() const { return m_timer.isActive(); }
    // The interval that aims the next tick at 15 ms past the next whole second: 16..1015 ms.
    static int IntervalAt(int millisecond);
    int Interval() const { return m_timer.interval(); }

private:
    void AimAtNextSecond();

    std::function<int()> m_millisecond;
    QTimer m_timer;
};

} // namespace qv
