#include "LiveClock.h"

#include <QTime>
#include <algorithm>

namespace qv {

LiveClock::LiveClock(std::function<int()> millisecond, QObject* parent)
    : ILiveClock(parent)
    , m_millisecond(std::move(millisecond))
    , m_timer(this)
{
    if (!m_millisecond) {
        m_millisecond = [] { return QTime::currentTime().msec(); };
    }
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        AimAtNextSecond();
        emit ticked();
    });
}

int LiveClock::IntervalAt(int millisecond)
{
    return 1015 - std::clamp(millisecond, 0, 999);
}

void LiveClock::AimAtNextSecond()
{
    m_timer.setInterval(IntervalAt(m_millisecond()));
}

void LiveClock::Start()
{
    if (m_timer.isActive()) {
        return;
    }
    AimAtNextSecond();
    m_timer.start();
}

void LiveClock::Stop()
{
    m_timer.stop();
}

} // namespace qv
