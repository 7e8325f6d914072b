// The comparison for the program's CPU in the tray: a process that does nothing but take the X11 probe's
// sample (lock state, foreground window with its title and process, idle time) every 4 seconds on a Qt
// event loop, as cheaply as a sampling program can.

#include "linux/X11PlatformProbe.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    qv::X11PlatformProbe probe;
    auto sample = [&probe] {
        volatile bool locked = probe.IsSessionLocked();
        const auto foreground = probe.GetForeground();
        const auto idle = probe.GetInputIdleTime();
        (void)locked;
        (void)foreground;
        (void)idle;
    };
    sample();
    QTimer timer;
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, &app, sample);
    timer.start(4000);
    return QCoreApplication::exec();
}
