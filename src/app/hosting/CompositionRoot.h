#pragma once

#include "hosting/CommandLineOptions.h"

#include <functional>
#include <memory>

class QQuickWindow;

namespace qv {

class IAutostart;
class ServiceContainer;

// The one place where the program's objects are made and connected. Chooses the clock and the probe
// by run mode, opens the database, reads the poll interval, builds the engines and every service.
// Runs once, on the UI thread, during start-up.
class CompositionRoot {
public:
    CompositionRoot() = delete;

    // What the root needs from the application around it.
    struct Host {
        // Asks the application to shut down as after a quit (queued; any thread).
        std::function<void()> RequestShutdown;
        // The main window while it is open and visible, else null.
        std::function<QQuickWindow*()> MainWindow;
    };

    // Throws when a replay's trace cannot be loaded or the database cannot be initialised.
    static std::unique_ptr<ServiceContainer> Build(const CommandLineOptions& options, Host host);

    // The do-nothing autostart with the scratch database, else the XDG autostart entry of this
    // executable (repaired once). noOp tells which it is.
    static std::unique_ptr<IAutostart> CreateAutostart(const CommandLineOptions& options, bool& noOp);
};

} // namespace qv
