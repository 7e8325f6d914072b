#pragma once

class QQmlEngine;
class QQuickWindow;

namespace qv {

class ServiceContainer;

// Makes a new main window for the run's services; the caller owns it. The one place that names the
// main window's view, so the application's show/close/re-create logic does not depend on it.
QQuickWindow* CreateMainWindow(QQmlEngine& engine, ServiceContainer& services);

} // namespace qv
