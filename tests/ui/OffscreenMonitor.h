#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace qv::test {

// The main window fits itself to its monitor, and the offscreen platform's own screen (800x600) is
// smaller than the window's first size: a test program that shows the main window includes this
// header, which gives the offscreen platform one 1280x800 monitor, as the end-to-end desktop's
// primary one. It takes effect when the program's application object is made, after this runs.
inline const bool kOffscreenMonitor = [] {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=" QV_FIXTURES_DIR "/offscreen-monitor.json"));
    }
    return true;
}();

} // namespace qv::test
